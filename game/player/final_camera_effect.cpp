/*
 * Stages the hit of a final shot, then returns the game to play. ActiveFinalCamera has
 * FinalShotDirector clear the shot's cameras, spawns its own, slows time and schedules
 * ActivePlayer. The director also calls ActivePlayer directly when a bullet ends without an
 * impact, and its HandBack destroys the camera kept in _cam.
 */
#include "game/player/final_camera_effect.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "game/player/final_shot_director.h"
#include "game/player/smooth_follow.h"
#include "game/session/level_session.h"

namespace game {

void FinalCameraEffect::Describe(ls::Schema& s) {
    s.Required("finalCamera", finalCamera)
        .Field("finalTransform", finalTransform)
        .Field("showMuzzle", showMuzzle);
    s.Field("audioSource", audioSource);
    using AtObject = void (FinalCameraEffect::*)(ls::GameObject*);
    // The cast picks the pointer overload; the bare name would be ambiguous.
    s.Operation("ActiveFinalCamera", static_cast<AtObject>(&FinalCameraEffect::ActiveFinalCamera));
    s.Operation("ActivePlayer", &FinalCameraEffect::ActivePlayer);
}

void FinalCameraEffect::OnCreate() { instance = ls::Handle<FinalCameraEffect>(this); }

void FinalCameraEffect::ActiveFinalCamera(ls::Transform& target) {
    FinalShotDirector* director = FinalShotDirector::instance->Get();
    // Must precede the slowdown below: it switches off the shot camera, which could still set its
    // own time scale this frame.
    if (director) director->Impact(target);
    const ls::Vec3 at = target.position();
    ls::GameObject* cam = nullptr;
    if (finalCamera) cam = ls::Instantiate(*finalCamera, at, finalCamera->root()->transform().rotation());
    ls::GameObject* anchor = nullptr;
    if (finalTransform) anchor = ls::Instantiate(*finalTransform, at, target.rotation());
    _cam = ls::Handle<ls::GameObject>(cam);
    _trans = ls::Handle<ls::GameObject>(anchor);
    if (audioSource) audioSource->Play();
    if (cam && anchor) {
        if (auto* follow = cam->GetComponent<SmoothFollow>())
            follow->target = ls::Handle<ls::GameObject>(anchor);
    }
    ls::Time::SetTimeScale(impactTimeScale);
    // Counted in game time: 2 s at scale 0.4 last 5 s of real time.
    Invoke("ActivePlayer", handBackDelay);
}

void FinalCameraEffect::ActiveFinalCamera(ls::GameObject* target) {
    if (target) ActiveFinalCamera(target->transform());
}

void FinalCameraEffect::ActivePlayer() {
    ls::Time::SetTimeScale(1.0f);
    LevelSession::finalShotEnded->Raise();
    // HandBack returns early once the level's outcome is decided; normal speed and the event come
    // regardless.
    if (FinalShotDirector* director = FinalShotDirector::instance->Get()) director->HandBack();
}

}  // namespace game
