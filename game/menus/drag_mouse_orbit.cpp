/*
 * Holds yaw, pitch and distance as the orbit's state and rebuilds the camera's whole pose from
 * them in OnLateUpdate. OnStart seeds the two angles from the object's authored rotation, so the
 * first frame continues from there. Each late update then adds the drag or the leftover speed,
 * limits the results and places the camera. Without a target the camera stays where it is.
 */
#include "game/menus/drag_mouse_orbit.h"

#include <algorithm>

#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"

namespace game {

void DragMouseOrbit::Describe(ls::Schema& s) {
    s.Field("targetToLook", targetToLook)
        .Field("distance", distance)
        .Field("xSpeed", xSpeed)
        .Field("ySpeed", ySpeed);
    s.Field("yMinLimit", yMinLimit).Field("yMaxLimit", yMaxLimit).Field("distanceMin", distanceMin);
    s.Field("distanceMax", distanceMax).Field("smoothTime", smoothTime);
    s.Operation("SetTarget", &DragMouseOrbit::SetTarget);
}

void DragMouseOrbit::OnStart() {
    const ls::Vec3 angles = ls::EulerAngles(transform().rotation());
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    ls::Time::SetTimeScale(1);
}

void DragMouseOrbit::SetTarget(ls::GameObject* target) { targetToLook = ls::Handle<ls::GameObject>(target); }

void DragMouseOrbit::OnLateUpdate() {
    if (!targetToLook) return;
    const ls::Transform* target = &targetToLook->transform();
    const ls::InputSystem& input = ls::Input();
    const float dt = ls::Time::DeltaTime();
    // The look axes are fractions of the screen: the rifle turns with the finger while it drags, then
    // glides on at the speed the finger had, dying away.
    const float dragX = xSpeed * input.GetAxis("Mouse X");
    const float dragY = ySpeed * input.GetAxis("Mouse Y");
    if (dragX != 0 || dragY != 0) {
        rotationYAxis += dragX;
        rotationXAxis -= dragY;
        // The drag is already this frame's angle, so 6 degrees in 0.02 s leaves a speed of 300. A
        // frame of zero length leaves no speed instead of dividing by zero.
        velocityX = dt > 0 ? dragX / dt : 0;
        velocityY = dt > 0 ? dragY / dt : 0;
    } else {
        rotationYAxis += velocityX * dt;
        rotationXAxis -= velocityY * dt;
        // With smoothTime 2 and a 0.02 s frame, 0.96 of the speed is kept; the floor at 0 stops a
        // very long frame from reversing the turn.
        const float keep = std::max(0.0f, 1.0f - dt * smoothTime);
        velocityX *= keep;
        velocityY *= keep;
    }
    if (rotationXAxis < -360) rotationXAxis += 360;
    if (rotationXAxis > 360) rotationXAxis -= 360;
    rotationXAxis = ls::Clamp(rotationXAxis, yMinLimit, yMaxLimit);
    const ls::Quat rotation = ls::Euler(rotationXAxis, rotationYAxis, 0);
    distance = ls::Clamp(distance - input.GetAxis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);

    ls::RaycastHit hit;
    if (ls::Physics::Linecast(target->position(), transform().position(), hit)) distance -= hit.distance;
    // Offset and rotation come from the same quaternion, which keeps the target on the camera's
    // own z axis.
    transform().SetPositionAndRotation(target->position() + ls::Rotate(rotation, ls::Vec3(0, 0, -distance)),
                                       rotation);
}

}  // namespace game
