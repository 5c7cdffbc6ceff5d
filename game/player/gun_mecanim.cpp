/*
 * Advances the rifle through ready, bolt, cooling and reload states, pairing them with animator
 * triggers and the magazine label. OnStart collects the screen's widgets; UpdateGun then runs the
 * state step first and the look, scope and time-scale steps after it. The scope step reads the
 * slider to set both the camera's field of view and the zoomed mouse sensitivity.
 */
#include "game/player/gun_mecanim.h"

#include <fmt/format.h>

#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "game/player/player_ui_manager.h"
#include "game/stories/story.h"

namespace game {

namespace {
// The stored mode of the survival run, which shows no magazine label.
// The gameplay screen's magazine label.
constexpr const char* kClipTextName = "clipText";
}  // namespace

void GunMecanim::Describe(ls::Schema& s) {
    Gun::Describe(s);
    s.Field("animator", animator).Field("zoomSlider", zoomSlider).Field("scope", scope).Field("noise", noise);
}

void GunMecanim::OnStart() {
    Gun::OnStart();
    if (!animator) animator = GetComponent<ls::Animator>();
    // With a registered screen, its scope and noise replace the authored ones even when they are
    // empty, while the slider is replaced only by one that exists.
    if (const PlayerUIManager* ui = PlayerUIManager::instance->Get()) {
        if (ui->slider) {
            sliderSettings = ui->slider->GetComponent<SliderSettings>();
            zoomSlider = ui->slider;
        }
        noise = ui->noise;
        scope = ui->scope;
    }
    // The rig is a template of its own, so the screen's label is found by its name when not authored.
    if (!clipText)
        if (ls::GameObject* label = ls::GameObject::Find(kClipTextName))
            clipText = label->GetComponent<ls::Text>();
    WriteClipText(fmt::format("{}/{}", Clip, ClipSize));
}

void GunMecanim::ShootAnimation() {
    if (animator) animator->SetTrigger("Shoot");
}

void GunMecanim::UpdateGun() {
    // Stands before the Active test, so it also runs for a gun that is not active. HideGun is
    // passed false while zooming and true otherwise.
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled())
        FPSmotor->HideGun(!Zooming);
    // UpdateState uses the animator without testing it, so this guard has to stay ahead of it.
    if (!animator || !Active) return;
    UpdateState();
    ApplyLookSensitivity();
    UpdateScope();
    FollowTimeScale();
}

void GunMecanim::UpdateState() {
    const ls::AnimatorStateInfo state = animator->CurrentStateInfo();
    switch (gunState) {
        case kReady:
            // The first ready pass asks for a reload but does not leave the case: the ammunition
            // checks below still run in the same pass.
            if (!isGunReloaded) {
                isGunReloaded = true;
                gunState = kReloadRequested;
            }
            if (AmmoIn > 0) break;
            // Reached with AmmoIn at 0 or less. A Clip of 10 with a ClipSize of 10 starts the
            // bolt, drops to 9 and shows "9/10"; a Clip of 0 asks for a reload instead.
            if (Clip >= 1) {
                animator->SetTrigger("Bolt");
                StartBolt();
                // The label counts the magazine once the bolt has taken its round, so every shot
                // brings it down by one (written before, the first shot left "10/10" standing).
                Clip = Clip - 1;
                WriteClipText(fmt::format("{}/{}", Clip, ClipSize));
            } else {
                gunState = kReloadRequested;
            }
            break;
        case kCoolingDown:
            CoolDown();
            break;
        case kWorkingBolt:
            // normalizedTime belongs to whichever pose is playing, so it counts as bolt progress
            // only once BoltPose has been entered.
            if (state.IsName(BoltPose)) WorkBolt(state.normalizedTime);
            break;
        case kReloadRequested:
            if (StartReload()) animator->SetTrigger("Reload");
            break;
        case kReloading:
            // Set again on every pass of this state, which is why a successful refill resets it
            // below: a trigger left over could start the reload animation again.
            animator->SetTrigger("Reload");
            if (sliderSettings) sliderSettings->Reset();
            // The refill waits until more than 80% of the reload pose has played: 0.8 exactly is
            // still too early.
            if (state.IsName(ReloadPose) && state.normalizedTime > 0.8f) {
                gunState = kReady;
                // AmmoPack is tested before RefillClip is called. With a ClipSize of 10 and at
                // least 10 in the pack, the label shows "0/10" until the next bolt writes a new
                // count.
                if (!InfinityAmmo && AmmoPack >= ClipSize) WriteClipText(fmt::format("0/{}", ClipSize));
                if (RefillClip()) {
                    animator->ResetTrigger("Reload");
                    PlaySound(SoundReloadEnd);
                }
            }
            break;
        default:
            break;
    }
}

void GunMecanim::UpdateScope() {
    if (Zooming) {
        if (scope) scope->SetActive(true);
        if (noise) noise->SetActive(true);
        if (NormalCamera && zoomSlider) {
            NormalCamera->fieldOfView = zoomSlider->value();
            // Sensitivity shrinks with the field of view: a MouseSensitive of 10 and a slider
            // value of 20 give 10 * 0.16 / 10 * 20 = 3.2.
            MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * zoomSlider->value();
        }
    } else {
        if (scope) scope->SetActive(false);
        if (noise) noise->SetActive(false);
        EaseFieldOfViewBack();
    }
}

void GunMecanim::WriteClipText(const std::string& text) {
    if (clipText && !Story::IsSurvival()) clipText->text = text;
}

}  // namespace game
