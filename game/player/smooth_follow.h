#pragma once
// On the impact camera: keeps turning it to face its anchor (it never moves it) and removes the camera
// five seconds of game time after it appears.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SmoothFollow : public ls::Component {
  public:
    /// Seconds of game time the camera lives after each activation.
    static constexpr float lifetime = 5.0f;

    /// The anchor looked at.
    ls::Handle<ls::GameObject> target;
    // Authored follow settings that nothing reads.
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;

    void Describe(ls::Schema& s);
    /// Schedules the object's destruction.
    void OnEnable();
    /// Faces the target's position.
    void OnLateUpdate();
};

}  // namespace game
