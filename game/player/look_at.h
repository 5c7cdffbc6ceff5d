#pragma once
// Keeps a shot camera (or any object) facing the object it was given; its animation calls the hooks
// that show the particles and hide the trail.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class LookAt : public ls::Component {
  public:
    ls::Handle<ls::GameObject> particleObject;
    ls::Handle<ls::GameObject> disableObject;

    void Describe(ls::Schema& s);
    /// Faces the target once one has been set.
    void OnUpdate();

    /// Sets the object to face (null: stop turning).
    void SetLookObject(ls::GameObject* target);
    void EnableParticles();
    void DisableTrail();
    /// Kept for the animations that call it; it does nothing.
    void EnableMotionBlur();

  private:
    ls::Handle<ls::GameObject> lookObject;
};

}  // namespace game
