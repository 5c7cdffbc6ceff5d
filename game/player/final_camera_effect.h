#pragma once
// The impact camera. The final-shot bullet calls it once with the collider it hit: it creates a camera
// and an anchor at the target, the camera keeps looking at the anchor (and removes itself after five
// seconds), it plays the impact sound, runs the game at 0.4 of normal speed and after two seconds of
// game time gives play back. The rifle reads showMuzzle at every shot.

#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"

namespace game {

class FinalCameraEffect : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<FinalCameraEffect>> instance;

    /// The game time scale while the impact camera shows the hit.
    static constexpr float impactTimeScale = 0.4f;
    /// Seconds of game time before play is given back.
    static constexpr float handBackDelay = 2.0f;

    ls::AssetRef<ls::Template> finalCamera;
    ls::AssetRef<ls::Template> finalTransform;
    bool showMuzzle = false;
    ls::Handle<ls::AudioSource> audioSource;

    void Describe(ls::Schema& s);
    /// Registers itself as the instance.
    void OnCreate();

    /// Ends the slow-motion shot camera, creates the impact camera and its anchor at `target`, plays the
    /// impact sound, slows the game to 0.4 and gives play back two seconds of game time later.
    void ActiveFinalCamera(ls::Transform& target);
    /// The same at an object's transform, for content bindings and scenarios; nothing for null.
    void ActiveFinalCamera(ls::GameObject* target);
    /// Gives play back: music at full volume, time scale 1, the gameplay screen shown, and the rig's view
    /// where the level plays on.
    void ActivePlayer();

    /// The impact camera and the anchor created by the last ActiveFinalCamera.
    ls::GameObject* cam() const { return _cam.Get(); }
    ls::GameObject* trans() const { return _trans.Get(); }

  private:
    ls::Handle<ls::GameObject> _cam;
    ls::Handle<ls::GameObject> _trans;
};

}  // namespace game
