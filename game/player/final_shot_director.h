#pragma once
// Plays the final shot's cameras in turn. When the rifle fires a final-shot bullet, a slow-motion shot
// camera (the `shotCamera` template, a LastBulletEffect) comes up at the rifle and all but freezes the
// game while the bullet leaves; then a chase camera rides with the bullet; at the impact both go, so that the
// impact camera's own pace holds; and once the impact camera gives play back, a level that plays on gets the
// rig's view back. A final-shot bullet that ends without striking a hit zone gives play back at once.

#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class FinalShotDirector : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<FinalShotDirector>> instance;

    /// The slow-motion shot camera, made afresh at each final shot.
    ls::AssetRef<ls::Template> shotCamera;
    /// The camera that rides with the bullet, made once the shot camera has shown the rifle.
    ls::AssetRef<ls::Template> chaseCamera;
    /// Seconds of real time the shot camera shows the rifle before the chase camera takes the bullet.
    float chaseAfter = 1.2f;
    /// Where the chase camera rides, in the bullet's own axes (+Z along its flight).
    ls::Vec3 chaseOffset{0.12f, 0.06f, -0.9f};
    /// Optional: shown over the impact camera when the final shot struck a head.
    ls::Handle<ls::GameObject> headshotBanner;
    /// Seconds of real time the banner shows.
    float bannerTime = 2.5f;

    void Describe(ls::Schema& s);
    /// Registers itself as the instance.
    void OnCreate();
    /// Notices a final-shot bullet that ended without an impact.
    void OnUpdate();
    /// Brings in the chase camera and keeps it with the bullet as drawn.
    void OnLateUpdate();

    /// The rifle fired `bullet`, a final shot, from `rifle`: the shot camera comes up there.
    void BeginShot(const ls::Transform& rifle, ls::GameObject& bullet);
    /// The bullet struck `struck`: the shot camera goes at once, and a head is told apart by the banner.
    void Impact(const ls::Transform& struck);
    /// The shot camera and the chase camera go at once.
    void EndShot();
    /// The impact camera gave play back: while the level plays on, the impact camera goes and the rig's
    /// view and body return, zoomed as the shot left.
    void HandBack();

    /// The running shot camera, or null.
    ls::GameObject* shot() const { return shot_.Get(); }
    /// The chase camera riding with the bullet, or null.
    ls::GameObject* chase() const { return chase_.Get(); }

  private:
    ls::Handle<ls::GameObject> shot_;
    ls::Handle<ls::GameObject> bullet_;
    ls::Handle<ls::GameObject> chase_;
    float began_ = 0.0f;
    bool running_ = false;
    float bannerUntil_ = 0.0f;
    // The zoom slider's value when the shot left, given back with the scope.
    float zoom_ = -1.0f;
};

}  // namespace game
