/*
 * Switches a rifle model between its normal look and the scoped view by reading the view camera's
 * field of view each frame. OnUpdate decides IsZoom, then sets the parts and the player layer to
 * match; OnGui draws from the same flag. Without a camera OnUpdate does nothing, so IsZoom stays
 * as it was.
 */
#include "game/player/weapon_zoom.h"

#include "engine/core/schema.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/gui.h"
#include "game/player/cross_hair.h"

namespace game {

void WeaponZoom::Describe(ls::Schema& s) {
    s.Field("CrosshairImg", CrosshairImg).Field("CrosshairZoom", CrosshairZoom).Field("FPSCamera", FPSCamera);
    s.Field("ThresholdFOV", ThresholdFOV);
}

void WeaponZoom::Collect() {
    objectTemp.clear();
    for (ls::Renderer* renderer : gameObject().GetComponentsInChildren<ls::Renderer>(true))
        objectTemp.emplace_back(&renderer->gameObject());
}

void WeaponZoom::OnStart() {
    Collect();
    if (const int layer = ls::Physics::NameToLayer("Player"); layer >= 0)
        playerLayerBit_ = static_cast<int32_t>(1u << static_cast<unsigned>(layer));
    if (FPSCamera || !transform().parent()) return;
    if (ls::GameObject* view = ls::GameObject::Find("FPSCamera"))
        FPSCamera = view->GetComponent<ls::Camera>();
}

void WeaponZoom::OnUpdate() {
    const ls::Camera* camera = FPSCamera.Get();
    if (!camera) return;
    // Renderers added since OnStart are picked up by this second and last collection.
    if (!saved) {
        Collect();
        saved = true;
    }
    // A disabled camera counts as not zoomed, whatever its field of view.
    IsZoom = camera->fieldOfView <= ThresholdFOV && camera->enabled();
    for (const ls::Handle<ls::GameObject>& part : objectTemp)
        if (part) part->SetActive(!IsZoom);
    HidePlayerLayer(IsZoom);
}

// The mask belongs to the camera, so a rifle disabled while zoomed would otherwise leave the layer
// hidden.
void WeaponZoom::OnDisable() { HidePlayerLayer(false); }

void WeaponZoom::HidePlayerLayer(bool hide) {
    ls::Camera* camera = FPSCamera.Get();
    if (!camera || playerLayerBit_ == 0) return;
    camera->cullingMask =
        hide ? (camera->cullingMask & ~playerLayerBit_) : (camera->cullingMask | playerLayerBit_);
}

void WeaponZoom::OnGui() {
    if (IsZoom) {
        if (CrosshairZoom.empty()) return;
        const float w = static_cast<float>(ls::Gui::ScreenWidth());
        const float h = static_cast<float>(ls::Gui::ScreenHeight());
        // The square is centred and taller than the screen: at 1920 by 1080 its side is 1944,
        // starting at x -12 and y -432.
        const float side = h * 1.8f;
        ls::Gui::DrawTexture(ls::Rect{(w - side) / 2.0f, (h - side) / 2.0f, side, side}, CrosshairZoom);
        return;
    }
    if (!CrosshairImg.empty()) DrawCentredCrosshair(CrosshairImg, ls::Color{1.0f, 1.0f, 1.0f, 0.8f});
}

}  // namespace game
