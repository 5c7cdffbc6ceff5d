#pragma once
// The gun camera's orbit: dragging turns the camera around the shown rifle (the turn runs on for a
// moment after the finger lifts), the wheel or pinch moves it nearer or farther, within limits.

#include "engine/core/component.h"

namespace game {

class DragMouseOrbit : public ls::Component {
public:
    /// The object orbited.
    ls::Handle<ls::GameObject> targetToLook;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    /// Pitch limits, degrees.
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float smoothTime = 2;
    /// The orbit's yaw and pitch, degrees.
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float velocityX = 0;
    float velocityY = 0;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnLateUpdate();
    void SetTarget(ls::GameObject* target);
};

}  // namespace game
