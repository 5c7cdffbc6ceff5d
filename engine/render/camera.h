#pragma once
// The Camera component: what the player sees through, and what aiming casts rays through. It needs no
// window: headless runs aim through cameras too, with the screen size the platform reports.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera_view.h"

namespace ls {

/// A view into the scene from its object's position along the object's forward (+Z). Enabled cameras
/// are drawn in increasing `depth`; later ones draw over earlier ones as their clear flags say.
class Camera : public Component {
  public:
    /// Fields "fieldOfView", "nearClipPlane", "farClipPlane", "depth", "cullingMask", "clearFlags",
    /// "backgroundColor", "rect".
    void Describe(Schema& s);
    /// Joins the renderer's list of cameras.
    void OnEnable();
    /// Leaves it.
    void OnDisable();

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Distances of the clipping planes in metres.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Draw order: lower first.
    float depth = 0.0f;
    /// Bit n set: objects on layer n are seen. -1 (every bit) sees everything.
    int32_t cullingMask = -1;
    /// What is cleared before this camera draws.
    ClearFlags clearFlags = ClearFlags::Skybox;
    /// What ClearFlags::SolidColor clears to.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// The part of the screen drawn to, as fractions from the bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    /// Everything the renderer needs from this camera, placed where its object is now.
    CameraView view() const;
    /// Width over height of the camera's part of the screen.
    float aspect() const;

    /// The ray from the camera through a point of its viewport ((0, 0) bottom left, (1, 1) top right).
    Ray ViewportPointToRay(Vec2 viewportPoint) const;
    /// The ray through a screen pixel, counted from the bottom left as pointer positions are.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    /// The ray through the middle of the camera's view (what the crosshair covers).
    Ray CenterRay() const { return ViewportPointToRay(Vec2(0.5f, 0.5f)); }
    /// Where a world point shows: viewport fractions from the bottom left, z metres in front (< 0 behind).
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    /// The same in screen pixels from the bottom left.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera on an active object, in draw order (depth, then creation).
    static std::vector<Camera*> allCameras();
};

}  // namespace ls
