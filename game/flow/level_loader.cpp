#include "game/flow/level_loader.h"

#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/core/content_error.h"
#include "engine/core/schema.h"
#include "engine/scene/assets.h"
#include "game/flow/analytics_script.h"
#include "game/flow/game_state_manager.h"
#include "game/session/checked.h"
#include "game/stories/story.h"

namespace game {

void LevelLoader::Describe(ls::Schema& s) {
    s.Field("environment", environment).Field("envPatch", envPatch);
    s.Required("stories", stories).Field("story", story);
    s.Field("testingGame", testingGame).Field("levelNumber", levelNumber);
}

void LevelLoader::OnCreate() {
    MakeLevels();
    for (auto& level : levels)
        if (level) level->SetActive(false);
    if (environment) environment->SetActive(true);
}

void LevelLoader::OnStart() {
    if (testingGame) {
        if (!ActivateLevel(levelNumber - 1)) return;
    } else {
        if (Story::Number() == 0) return;
        const int32_t index = Story::Level();
        levelToLoad = index;
        if (!ActivateLevel(index)) {
            // A stored index past the story's levels would leave a black screen without a button: the
            // player is sent to the story's level list instead.
            if (GameStateManager* gsm = GameStateManager::instance->Get()) gsm->LevelsButton();
            return;
        }
    }
    SendLevelEvent(LevelMoment::Start);
}

void LevelLoader::MakeLevels() {
    const StoryLevels* list = stories ? stories->Find(story) : nullptr;
    if (!list) {
        if (stories)
            ls::Log("{}: story {} is neither 1 nor 2; the scene has no levels", gameObject().name(), story);
        return;
    }
    ls::Assets& assets = ls::Application::Current().GetSubsystem<ls::Assets>();
    for (const ls::AssetRef<LevelRecord>* record : list->scene()) {
        // A level that cannot be made keeps its place, so the levels after it keep their indices.
        ls::GameObject* level = nullptr;
        try {
            if (const ls::GameObject* original = assets.Load<ls::Template>(record->path())->root()) {
                level = ls::CloneDormant(*original);
                level->SetActive(false);
                level->Wake();
            }
        } catch (const ls::ContentError& e) {
            ls::Log("{}: level {} cannot be made: {}", gameObject().name(), levels.size() + 1, e.what());
        }
        levels.emplace_back(level);
    }
}

bool LevelLoader::ActivateLevel(int32_t index) {
    const ls::Handle<ls::GameObject>* level = CheckedAt(levels, index, gameObject().name(), "levels");
    if (!level || !*level) return false;
    (*level)->SetActive(true);
    StandDownSharedSetting(**level);
    if (envPatch) envPatch->LoadPatch(index);
    return true;
}

void LevelLoader::StandDownSharedSetting(const ls::GameObject& level) {
    // A level that brings its own sun, sky or ground stands under those alone: the shared one of the same
    // name goes dark, so no level is lit by two suns and no two grounds fight at the same height.
    if (!environment) return;
    for (ls::Transform* part : environment->transform().children()) {
        ls::GameObject& shared = part->gameObject();
        if (HoldsObjectNamed(level, shared.name())) shared.SetActive(false);
    }
}

bool LevelLoader::HoldsObjectNamed(const ls::GameObject& object, std::string_view name) {
    for (ls::Transform* child : object.transform().children())
        if (child->gameObject().name() == name || HoldsObjectNamed(child->gameObject(), name)) return true;
    return false;
}

}  // namespace game
