#pragma once
// The live targets of the stories' levels as a player meets them from the perch: every story level, the
// people of kind Enemy in it, the box a person fills as posed now, and the player's camera turned on one
// of them at the default rifle's full zoom.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outfit.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/profile.h"
#include "engine/ui/ui_system.h"
#include "game/combat/damage_manager.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_input_controller.h"
#include "game/player/slider_settings.h"

namespace longshot {

struct StoryLevel {
    int32_t map;    // 1, 2, or 100 for the survival yard (story one's index 10)
    int32_t index;  // of the level in its story
    /// False where the target is a vehicle stopped by a tyre (the getaway car, the armoured truck).
    bool people = true;
};

inline std::vector<StoryLevel> AllStoryLevels() {
    std::vector<StoryLevel> levels;
    for (int32_t i = 0; i < 10; ++i) levels.push_back({1, i});
    levels.push_back({100, 10});
    for (int32_t i = 0; i < 20; ++i) levels.push_back({2, i, i != 3 && i != 14});
    return levels;
}

struct LiveTarget {
    game::DamageManager* damage;
    ls::SkinnedMeshRenderer* body;
};

/// Every active person of kind Enemy not yet dead, with the skinned body he wears.
inline std::vector<LiveTarget> LiveTargets(const ls::Application& app) {
    std::vector<LiveTarget> targets;
    for (game::DamageManager* damage : app.FindObjectsOfType<game::DamageManager>()) {
        if (damage->npcType != game::NPCType::Enemy || damage->isDead) continue;
        ls::SkinnedMeshRenderer* body = nullptr;
        for (ls::SkinnedMeshRenderer* renderer :
             damage->gameObject().GetComponentsInChildren<ls::SkinnedMeshRenderer>())
            if (renderer->dressing() != nullptr) body = renderer;
        if (body != nullptr) targets.push_back({damage, body});
    }
    return targets;
}

/// The world box of a worn body as it stands now.
inline ls::Bounds BodyBox(ls::SkinnedMeshRenderer& body) {
    ls::Bounds box{ls::Vec3(1e30f), ls::Vec3(-1e30f)};
    body.PoseJoints(nullptr);
    std::vector<ls::Vertex> scratch;
    for (std::size_t i = 0; i < body.dressing()->pieces.size(); ++i) {
        ls::Bounds piece;
        body.DeformPiece(i, scratch, piece);
        box.min = glm::min(box.min, piece.min);
        box.max = glm::max(box.max, piece.max);
    }
    return box;
}

/// The camera the player looks through.
inline ls::Camera* PlayerCamera(const ls::Application& app) {
    game::FPSInputController* reader = app.FindObjectOfType<game::FPSInputController>();
    game::FPSController* motor = reader ? reader->FPSmotor.Get() : nullptr;
    return motor && motor->FPSCamera ? motor->FPSCamera.Get() : ls::Camera::main();
}

/// Turns `camera` on `point` at the narrowest field of view of the rifle a new player carries.
inline void AimAtFullZoom(ls::Camera& camera, ls::Vec3 point) {
    camera.fieldOfView = game::SliderSettings::MinimumFieldOfView(0);
    camera.transform().LookAt(point);
}

/// Pixels from the feet to the top of the head of a body seen through `camera` on a screen `height` tall.
inline float ScreenHeight(const ls::Camera& camera, const ls::Bounds& box, float height) {
    const ls::Vec3 middle = box.center();
    const ls::Vec3 feet = camera.WorldToViewportPoint({middle.x, box.min.y, middle.z});
    const ls::Vec3 head = camera.WorldToViewportPoint({middle.x, box.max.y, middle.z});
    return (head.y - feet.y) * height;
}

/// Plays `level` as a player opens it: unlocked, its briefing or cut scene through, PLAY pressed, and
/// play running until a live target is about (at most 20 s more).
inline void PlayUntilTargets(ls::Application& app, const StoryLevel& level) {
    const bool storyTwo = level.map == 2;
    ls::Profile().SetInt("Map", level.map);
    ls::Profile().SetInt(storyTwo ? "CurrentLevelOfStoryTwo" : "CurrentLevelOfStoryOne", level.index);
    ls::Profile().SetInt(storyTwo ? "LevelsOfStory_Two" : "LevelsOfStory_One", level.index + 1);
    ASSERT_TRUE(
        app.GetSubsystem<ls::SceneManager>().LoadScene(storyTwo ? "StoryTwo_Levels" : "StoryOne_Levels"));
    const int second = ls::Time::TargetFrameRate();
    ls::GameObject* play = nullptr;
    for (int frame = 0; frame < 12 * second && play == nullptr; ++frame) {
        app.RunFrame();
        ls::GameObject* found = ls::GameObject::Find("playButton");
        if (found != nullptr && found->activeInHierarchy()) play = found;
    }
    ASSERT_NE(play, nullptr) << "no PLAY button";
    ls::Ui().Click(*play);
    app.RunFrames(2 * second);
    for (int frame = 0; level.people && frame < 20 * second && LiveTargets(app).empty(); ++frame)
        app.RunFrame();
}

}  // namespace longshot
