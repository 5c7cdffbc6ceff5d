#include "game/flow/level_loader.h"

#include "engine/core/schema.h"
#include "game/flow/analytics_script.h"
#include "game/flow/game_state_manager.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/checked.h"

namespace game {

void LevelLoader::Describe(ls::Schema& s) {
    s.Field("levelToLoad", levelToLoad).Field("environment", environment).Field("envPatch", envPatch);
    s.Field("levels", levels).Field("testingGame", testingGame).Field("levelNumber", levelNumber);
}

void LevelLoader::OnCreate() {
    for (auto& level : levels)
        if (level) level->SetActive(false);
    if (environment) environment->SetActive(true);
}

void LevelLoader::OnStart() {
    if (testingGame) {
        if (!ActivateLevel(levelNumber - 1)) return;
    } else {
        int32_t index = 0;
        switch (PlayerPrefsManager::GetMap()) {
            case 1:
            case 100: index = PlayerPrefsManager::GetCurrentLevelOfStoryOne(); break;
            case 2: index = PlayerPrefsManager::GetCurrentLevelOfStoryTwo(); break;
            default: return;
        }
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
