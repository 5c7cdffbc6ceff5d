/*
 * Turns the component's fields and its object's transform into a plain CameraView, then answers
 * aiming questions by passing that snapshot to the free functions in `ls`. The screen conversions
 * wrap the viewport ones, adding or removing the camera's rect and the platform's screen size.
 * OnEnable and OnDisable keep the render system's camera list, which main and allCameras search.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

namespace ls {

void Camera::Describe(Schema& s) {
    s.Field("fieldOfView", fieldOfView)
        .Field("nearClipPlane", nearClipPlane)
        .Field("farClipPlane", farClipPlane)
        .Field("depth", depth)
        .Field("cullingMask", cullingMask)
        .Field("clearFlags", clearFlags)
        .Field("backgroundColor", backgroundColor)
        .Field("rect", rect);
}

void Camera::OnEnable() { Application::Current().GetSubsystem<RenderSystem>().Add(*this); }
void Camera::OnDisable() { Application::Current().GetSubsystem<RenderSystem>().Remove(*this); }

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.clearFlags = clearFlags;
    v.backgroundColor = backgroundColor;
    v.viewport = rect;
    // The bits carry over unchanged, so -1 becomes 0xFFFFFFFF: every layer.
    v.cullingMask = static_cast<uint32_t>(cullingMask);
    return v;
}

float Camera::aspect() const {
    const Platform& platform = Application::Current().GetSubsystem<Platform>();
    const float w = static_cast<float>(platform.screenWidth()) * std::clamp(rect.width, 0.0f, 1.0f);
    const float h = static_cast<float>(platform.screenHeight()) * std::clamp(rect.height, 0.0f, 1.0f);
    // An empty rect or a screen without size gives 1, so callers can divide by the result. A
    // half-width camera on 1920x1080 gives 960 / 1080, about 0.89.
    return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint) const {
    return ls::ViewportPointToRay(view(), aspect(), viewportPoint);
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Platform& platform = Application::Current().GetSubsystem<Platform>();
    const float w = static_cast<float>(platform.screenWidth());
    const float h = static_cast<float>(platform.screenHeight());
    // Undoes the camera's rect: with x and width both 0.5 on an 800 pixel wide screen, pixel 600
    // becomes (0.75 - 0.5) / 0.5 = 0.5, the middle of this camera. The floor keeps an empty rect
    // from dividing by zero.
    const Vec2 viewport((screenPoint.x / w - rect.x) / std::max(rect.width, 1e-6f),
                        (screenPoint.y / h - rect.y) / std::max(rect.height, 1e-6f));
    return ViewportPointToRay(viewport);
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    return ls::WorldToViewportPoint(view(), aspect(), worldPoint);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Platform& platform = Application::Current().GetSubsystem<Platform>();
    const Vec3 v = WorldToViewportPoint(worldPoint);
    // The inverse of the step in ScreenPointToRay; z stays in metres.
    return Vec3((rect.x + v.x * rect.width) * static_cast<float>(platform.screenWidth()),
                (rect.y + v.y * rect.height) * static_cast<float>(platform.screenHeight()), v.z);
}

Camera* Camera::main() {
    // The render system's list order decides between several tagged cameras, not their depth.
    for (Camera* camera : Application::Current().GetSubsystem<RenderSystem>().cameras())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    return Application::Current().GetSubsystem<RenderSystem>().camerasInDrawOrder();
}

}  // namespace ls
