/*
 * Polls input once per frame and forwards it to two sibling components, the motor and the gun
 * handler. OnCreate finds both and loads the look multiplier, and OnEnable fetches the slider
 * settings that Fire reads. OnUpdate resolves each handle anew and hands the helpers a reference,
 * so a missing gun leaves looking and moving intact, and the reverse.
 */
#include "game/player/fps_input_controller.h"

#include "engine/core/schema.h"
#include "engine/input/input.h"
#include "game/player/player_ui_manager.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

namespace {
// The run multiplier while Left Shift is held.
constexpr float kRunBoost = 1.7f;
}  // namespace

void FPSInputController::OnCreate() {
    gunHandle = GetComponent<GunHandle>();
    FPSmotor = GetComponent<FPSController>();
    SetSensitivity(PlayerPrefsManager::GetSensitivity());
}

void FPSInputController::OnEnable() {
    const PlayerUIManager* ui = PlayerUIManager::instance->Get();
    // Without a UI manager or slider the handle keeps its earlier value; while it is empty, Fire
    // leaves the zoom alone.
    if (ui && ui->slider) sliderSettings = ui->slider->GetComponent<SliderSettings>();
}

void FPSInputController::SetSensitivity(float value) { sensitivityVariable = value / 5.0f; }

ls::Vec2 FPSInputController::LookFor(ls::Vec2 axes) const {
    const float s = sensitivityVariable;
    // With a stored value of 2.5 the multiplier is 0.5, so axes (4, 4) become (1, 2).
    return ls::Vec2(axes.x * s * s, axes.y * s);
}

void FPSInputController::OnUpdate() {
    if (FPSController* motor = FPSmotor.Get()) Look(*motor);
    if (GunHandle* gun = gunHandle.Get()) {
        Fire(*gun);
        Keys(*gun);
    }
}

void FPSInputController::Look(FPSController& motor) const {
    const ls::InputSystem& input = ls::Input();
    motor.Aim(LookFor(ls::Vec2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"))));
    motor.Move(ls::Vec3(input.GetAxis("Horizontal"), 0.0f, input.GetAxis("Vertical")));
    motor.Jump(input.GetButton("Jump"));
    const bool shift = input.GetKey(ls::KeyCode::LeftShift);
    if (shift) motor.Boost(kRunBoost);
    motor.Holdbreath(1.0f);
    // With Shift held the motor receives 1 and then 0, so this call has to come second for 0 to be
    // the frame's last word.
    if (shift) motor.Holdbreath(0.0f);
}

void FPSInputController::Fire(GunHandle& gun) const {
    const ls::InputSystem& input = ls::Input();
    // The press itself (also one that came and went between two frames, a quick click) is a shot or
    // cancels what the rifle is busy with; held on, the button fires again whenever the rifle is ready.
    if (input.GetButtonDown("Fire1"))
        gun.Shoot();
    else if (input.GetButton("Fire1"))
        gun.ShootHeld();
    if (sliderSettings) gun.Zoom(sliderSettings->shouldZoom);
    // Only the sign of the wheel counts: one step per frame, however far it turned.
    if (input.GetAxis("Mouse ScrollWheel") < 0.0f) gun.ZoomAdjust(-1);
    if (input.GetAxis("Mouse ScrollWheel") > 0.0f) gun.ZoomAdjust(1);
}

void FPSInputController::Keys(GunHandle& gun) const {
    const ls::InputSystem& input = ls::Input();
    if (input.GetKeyDown(ls::KeyCode::R)) gun.Reload();
    if (input.GetKeyDown(ls::KeyCode::Q)) gun.SwitchGun();
    if (input.GetKeyDown(ls::KeyCode::Z)) gun.OffsetAdjust(ls::Vec2(0.0f, -1.0f));
    if (input.GetKeyDown(ls::KeyCode::X)) gun.OffsetAdjust(ls::Vec2(0.0f, 1.0f));
    if (input.GetKeyDown(ls::KeyCode::C)) gun.OffsetAdjust(ls::Vec2(-1.0f, 0.0f));
    if (input.GetKeyDown(ls::KeyCode::V)) gun.OffsetAdjust(ls::Vec2(1.0f, 0.0f));
}

}  // namespace game
