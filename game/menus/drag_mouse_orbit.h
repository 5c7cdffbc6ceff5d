#pragma once
// The gun camera's orbit: dragging turns the camera around the shown rifle with the finger (xSpeed
// degrees for a drag across the screen's width, ySpeed for its height, at any drag speed and frame
// rate), and the turn runs on for a moment after the finger lifts; the wheel or pinch moves it nearer
// or farther, within limits.

#include "engine/core/component.h"

namespace game {

class DragMouseOrbit : public ls::Component {
  public:
    /// The object orbited.
    ls::Handle<ls::GameObject> targetToLook;
    float distance = 5;
    /// Degrees of turn for a drag across the whole screen: sideways (yaw), up and down (pitch).
    float xSpeed = 360;
    float ySpeed = 120;
    /// Pitch limits, degrees.
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    /// How fast the turn after a drag dies away, per second: it runs on for about 1 / smoothTime s.
    float smoothTime = 2;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The orbit's yaw and pitch, degrees.
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    /// The turn's speed as the finger left it, degrees per second.
    float velocityX = 0;
    float velocityY = 0;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnLateUpdate();
    void SetTarget(ls::GameObject* target);
};

}  // namespace game
