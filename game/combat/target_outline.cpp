/*
 * Rebuilds the rims from nothing at every call: Show clears the bodies it remembers, then outlines
 * the current enemies and remembers those.
 */
#include "game/combat/target_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/enemy_manager.h"

namespace game {

void TargetOutline::Show(bool on) {
    // Runs before the early return below, so switching off, or losing the registry or camera,
    // still removes the rims. A handle whose renderer is gone is skipped.
    for (const auto& body : outlined)
        if (ls::SkinnedMeshRenderer* renderer = body.Get()) renderer->outline.width = 0.0f;
    outlined.clear();
    EnemyManager* enemies = EnemyManager::instance->Get();
    const ls::Camera* camera = ls::Camera::main();
    if (!on || !enemies || !camera) return;
    const int screenHeight = ls::Application::Current().GetSubsystem<ls::Platform>().screenHeight();
    // Metres a pixel covers one metre in front of the camera.
    const float pixel = 2.0f * std::tan(camera->fieldOfView * ls::kDeg2Rad * 0.5f) /
                        static_cast<float>(screenHeight > 0 ? screenHeight : 720);
    const ls::Vec3 eye = camera->transform().position();
    for (const auto& enemy : enemies->currentEnemies) {
        ls::GameObject* man = enemy.Get();
        if (!man || !man->activeInHierarchy()) continue;
        for (ls::SkinnedMeshRenderer* body : man->GetComponentsInChildren<ls::SkinnedMeshRenderer>()) {
            if (!body->model) continue;
            const float distance = ls::Distance(eye, body->transform().position());
            body->outline.color = kColor;
            // The width is in metres, so it grows with distance to look constant. With a 60 degree
            // view and 720 rows a pixel covers about 0.0016 m at 1 m, so a body 50 m away gets
            // about 0.24 m. Zooming in narrows the view and thins the rim to match. Closer than
            // about 2 m the 0.01 floor takes over.
            body->outline.width = std::max(0.01f, distance * pixel * kPixels);
            outlined.emplace_back(body);
        }
    }
}

}  // namespace game
