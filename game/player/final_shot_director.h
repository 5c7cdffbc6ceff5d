#pragma once
// Plays the final shot's cameras in turn. When the rifle fires a final-shot bullet, a slow-motion shot
// camera (the `shotCamera` template, a LastBulletEffect) comes up at the rifle and all but freezes the
// game while the bullet leaves; at the impact it goes, so that the impact camera's own pace holds; and
// once the impact camera gives play back, a level that plays on gets the rig's view back. A final-shot
// bullet that ends without striking a hit zone gives play back at once.

#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"

namespace game {

class FinalShotDirector : public ls::Component {
public:
    static inline ls::AppStatic<ls::Handle<FinalShotDirector>> instance;

    /// The slow-motion shot camera, made afresh at each final shot.
    ls::AssetRef<ls::Template> shotCamera;

    void Describe(ls::Schema& s);
    /// Registers itself as the instance.
    void OnCreate();
    /// Notices a final-shot bullet that ended without an impact.
    void OnUpdate();

    /// The rifle fired `bullet`, a final shot, from `rifle`: the shot camera comes up there.
    void BeginShot(const ls::Transform& rifle, ls::GameObject& bullet);
    /// The bullet struck: the shot camera goes at once.
    void EndShot();
    /// The impact camera gave play back: while the level plays on, the impact camera goes and the rig's
    /// view and body return.
    void HandBack();

    /// The running shot camera, or null.
    ls::GameObject* shot() const { return shot_.Get(); }

private:
    ls::Handle<ls::GameObject> shot_;
    ls::Handle<ls::GameObject> bullet_;
    bool running_ = false;
};

}  // namespace game
