/*
 * Prepares the rig's guns at startup and afterwards acts as a relay between player actions and the
 * selected gun. CurrentGun is the link: only SwitchGun(index) assigns it in this code, so actions
 * do nothing until one switch has succeeded. Both the startup selection and the cycling overload
 * end in that same method.
 */
#include "game/player/gun_handle.h"

#include "engine/core/schema.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

void GunHandle::Describe(ls::Schema& s) {
    s.Required("FPScamera", FPScamera).Required("Guns", Guns);
    s.Operation("Shoot", &GunHandle::Shoot).Operation("Zoom", &GunHandle::Zoom);
    s.Operation("ZoomToggle", &GunHandle::ZoomToggle).Operation("Reload", &GunHandle::Reload);
    s.Operation("ZoomAdjust", &GunHandle::ZoomAdjust).Operation("HoldBreath", &GunHandle::HoldBreath);
    s.Operation("OffsetAdjust", &GunHandle::OffsetAdjust);
    s.Operation("SwitchGun", static_cast<void (GunHandle::*)(int32_t)>(&GunHandle::SwitchGun));
    s.Operation("SwitchGun", static_cast<void (GunHandle::*)()>(&GunHandle::SwitchGun));
}

void GunHandle::OnStart() {
    // An authored list is left as it is, since its order decides which gun an index means.
    if (Guns.empty())
        for (Gun* gun : gameObject().GetComponentsInChildren<Gun>(true)) Guns.emplace_back(gun);
    for (const ls::Handle<Gun>& gun : Guns) {
        // Empty entries stay in the list instead of being removed, so the indexes of the other
        // guns do not shift.
        if (!gun || !FPScamera) continue;
        gun->NormalCamera = FPScamera;
        gun->fovTemp = FPScamera->fieldOfView;
    }
    SwitchGun(PlayerPrefsManager::GetCurrentlySelectedPlayerOf(Guns.size(), gameObject().name()));
}

void GunHandle::SwitchGun(int32_t index) {
    // Without an enabled camera nothing changes at all: the gun shown before stays shown.
    if (!FPScamera || !FPScamera->enabled()) return;
    for (const ls::Handle<Gun>& gun : Guns)
        if (gun) gun->SetActive(false);
    // The negative test must come before the casts to size_t, where -1 would become a huge index.
    // An empty entry is refused like an index out of range.
    if (index < 0 || index >= static_cast<int32_t>(Guns.size()) || !Guns[static_cast<size_t>(index)]) return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<size_t>(index)];
    CurrentGun->SetActive(true);
}

void GunHandle::SwitchGun() {
    // GunIndex moves only on a successful switch, so stepping onto an empty entry leaves it
    // unchanged and the next call tries that same entry again.
    const int32_t next = GunIndex + 1;
    SwitchGun(next < static_cast<int32_t>(Guns.size()) ? next : 0);
}

void GunHandle::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}

void GunHandle::ShootHeld() {
    if (CurrentGun) CurrentGun->ShootHeld();
}

void GunHandle::Zoom(bool zoom) {
    if (CurrentGun) CurrentGun->Zoom(zoom);
}

void GunHandle::ZoomToggle() {
    if (CurrentGun) CurrentGun->ZoomToggle();
}

void GunHandle::Reload() {
    if (CurrentGun) CurrentGun->Reload();
}

void GunHandle::ZoomAdjust(int32_t delta) {
    if (CurrentGun) CurrentGun->ZoomDelta(delta);
}

void GunHandle::OffsetAdjust(ls::Vec2 delta) {
    if (CurrentGun) CurrentGun->OffsetAdjust(delta);
}

void GunHandle::HoldBreath(int32_t value) {
    // The breath target belongs to the gun's motor, so both links are tested before the value is
    // passed on.
    if (CurrentGun && CurrentGun->FPSmotor) CurrentGun->FPSmotor->Holdbreath(static_cast<float>(value));
}

}  // namespace game
