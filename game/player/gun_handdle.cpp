/*
 * Keeps a list of guns, makes one of them active and forwards the player's actions to it. Startup
 * fills an empty list, hands the view camera to each gun and then selects the stored index. Later
 * actions go through CurrentGun, and are dropped without effect while it is empty.
 */
#include "game/player/gun_handdle.h"

#include "engine/core/schema.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

void GunHanddle::Describe(ls::Schema& s) {
    // GunIndex and CurrentGun belong to the schema here, so both may hold authored values before
    // OnStart runs.
    s.Required("FPScamera", FPScamera).Required("Guns", Guns).Field("GunIndex", GunIndex).Field("CurrentGun", CurrentGun);
    s.Operation("Shoot", &GunHanddle::Shoot).Operation("Zoom", &GunHanddle::Zoom);
    s.Operation("ZoomToggle", &GunHanddle::ZoomToggle).Operation("Reload", &GunHanddle::Reload);
    s.Operation("ZoomAdjust", &GunHanddle::ZoomAdjust).Operation("HoldBreath", &GunHanddle::HoldBreath);
    s.Operation("OffsetAdjust", &GunHanddle::OffsetAdjust);
    // The casts choose between the two overloads; the bare member name would be ambiguous.
    s.Operation("SwitchGun", static_cast<void (GunHanddle::*)(int32_t)>(&GunHanddle::SwitchGun));
    s.Operation("SwitchGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun));
}

void GunHanddle::OnStart() {
    if (Guns.empty())
        for (Gun* gun : gameObject().GetComponentsInChildren<Gun>(true)) Guns.emplace_back(gun);
    for (const ls::Handle<Gun>& gun : Guns) {
        if (!gun || !FPScamera) continue;
        gun->NormalCamera = FPScamera;
        gun->fovTemp = FPScamera->fieldOfView;
    }
    // Comes last, so the gun being shown already has its camera and starting field of view.
    SwitchGun(PlayerPrefsManager::GetCurrentlySelectedPlayerOf(Guns.size(), gameObject().name()));
}

void GunHanddle::SwitchGun(int32_t index) {
    if (!FPScamera || !FPScamera->enabled()) return;
    // Hiding comes before the index check, so a bad index leaves no gun active while GunIndex and
    // CurrentGun keep their old values.
    for (const ls::Handle<Gun>& gun : Guns)
        if (gun) gun->SetActive(false);
    if (index < 0 || index >= static_cast<int32_t>(Guns.size()) || !Guns[static_cast<size_t>(index)]) return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<size_t>(index)];
    CurrentGun->SetActive(true);
}

void GunHanddle::SwitchGun() {
    // With three guns, 1 leads to 2, and 2 leads to 3, which is out of range and becomes 0. An
    // empty list also passes 0, which the other overload turns down.
    const int32_t next = GunIndex + 1;
    SwitchGun(next < static_cast<int32_t>(Guns.size()) ? next : 0);
}

void GunHanddle::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::ShootHeld() {
    if (CurrentGun) CurrentGun->ShootHeld();
}

void GunHanddle::Zoom(bool zoom) {
    if (CurrentGun) CurrentGun->Zoom(zoom);
}

void GunHanddle::ZoomToggle() {
    if (CurrentGun) CurrentGun->ZoomToggle();
}

void GunHanddle::Reload() {
    if (CurrentGun) CurrentGun->Reload();
}

void GunHanddle::ZoomAdjust(int32_t delta) {
    if (CurrentGun) CurrentGun->ZoomDelta(delta);
}

void GunHanddle::OffsetAdjust(ls::Vec2 delta) {
    if (CurrentGun) CurrentGun->OffsetAdjust(delta);
}

void GunHanddle::HoldBreath(int32_t value) {
    if (CurrentGun && CurrentGun->FPSmotor) CurrentGun->FPSmotor->Holdbreath(static_cast<float>(value));
}

}  // namespace game
