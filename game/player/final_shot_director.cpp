#include "game/player/final_shot_director.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/player/final_camera_effect.h"
#include "game/player/hit_zones.h"
#include "game/player/player_ui_manager.h"
#include "game/session/level_session.h"

namespace game {

void FinalShotDirector::Describe(ls::Schema& s) {
    s.Required("shotCamera", shotCamera).Required("chaseCamera", chaseCamera);
    s.Field("chaseAfter", chaseAfter).Field("chaseOffset", chaseOffset);
    s.Required("headshotBanner", headshotBanner).Field("bannerTime", bannerTime);
}

void FinalShotDirector::OnCreate() { instance = ls::Handle<FinalShotDirector>(this); }

void FinalShotDirector::BeginShot(const ls::Transform& rifle, ls::GameObject& bullet) {
    EndShot();
    bullet_ = ls::Handle<ls::GameObject>(&bullet);
    running_ = true;
    began_ = ls::Time::UnscaledTime();
    const PlayerUIManager* ui = PlayerUIManager::instance->Get();
    zoom_ = ui && ui->slider ? ui->slider->value() : -1.0f;
    if (shotCamera)
        shot_ = ls::Handle<ls::GameObject>(ls::Instantiate(*shotCamera, rifle.position(), rifle.rotation()));
}

void FinalShotDirector::Impact(const ls::Transform& struck) {
    EndShot();
    // A body part's zone of code 0 is a head (a prop's zone does no damage and is no head).
    const auto* zone = struck.gameObject().GetComponent<DamageZone>();
    if (!headshotBanner || !zone || zone->Suffix != 0) return;
    headshotBanner->SetActive(true);
    bannerUntil_ = ls::Time::UnscaledTime() + bannerTime;
}

namespace {

// Off at once, so that a shot camera sets no time scale later in this frame; removed at the frame's end.
void Remove(ls::Handle<ls::GameObject>& camera) {
    if (!camera) return;
    camera->SetActive(false);
    ls::Destroy(camera.Get());
    camera = {};
}

}  // namespace

void FinalShotDirector::EndShot() {
    running_ = false;
    Remove(chase_);
    Remove(shot_);
}

void FinalShotDirector::OnUpdate() {
    if (headshotBanner && headshotBanner->activeSelf() && ls::Time::UnscaledTime() >= bannerUntil_)
        headshotBanner->SetActive(false);
    if (!running_ || bullet_) return;
    // The bullet is gone and struck nothing that starts the impact camera: play is given back at once,
    // as the impact camera gives it back after its two seconds.
    EndShot();
    if (FinalCameraEffect* impact = FinalCameraEffect::instance->Get()) {
        impact->ActivePlayer();
    } else {
        ls::Time::SetTimeScale(1.0f);
        HandBack();
    }
}

void FinalShotDirector::OnLateUpdate() {
    if (!running_ || !bullet_) return;
    if (!chase_) {
        if (!chaseCamera || ls::Time::UnscaledTime() - began_ < chaseAfter) return;
        chase_ = ls::Handle<ls::GameObject>(ls::Instantiate(*chaseCamera));
    }
    // Where the bullet is drawn, between its physics steps: at a few hundredths of normal speed a step
    // comes once in many frames, and its simulated pose would make the ride jump.
    ls::Transform& flight = bullet_->transform();
    ls::Vec3 position = flight.position();
    ls::Quat rotation = flight.rotation();
    if (const auto* body = bullet_->GetComponent<ls::Rigidbody>()) {
        position = body->drawnPosition();
        rotation = body->drawnRotation();
    }
    chase_->transform().SetPosition(position + rotation * chaseOffset);
    chase_->transform().SetRotation(rotation);
}

void FinalShotDirector::HandBack() {
    // A level whose outcome is decided keeps the impact camera until its result screen.
    if (!LevelSession::OutcomeOpen()) return;
    LevelSession::isGameRunning = true;
    // The impact camera would draw over the scope for the rest of its five seconds.
    if (FinalCameraEffect* impact = FinalCameraEffect::instance->Get(); impact && impact->cam())
        ls::Destroy(impact->cam());
    LevelSession::rigReturned->Raise();
    // The rifle comes back unzoomed: the slider takes the scope back to where it was.
    if (const PlayerUIManager* ui = PlayerUIManager::instance->Get(); ui && ui->slider && zoom_ >= 0) {
        ui->slider->SetValueWithoutNotify(ui->slider->maxValue());
        ui->slider->SetValue(zoom_);
    }
}

}  // namespace game
