#pragma once
// The start-up scene's controller: prepares the run, fills a fresh profile with its first-run values,
// creates the long-lived ad service, resets the menu's return flag and, after a short delay, loads the
// scene that follows the start-up scene in the scene list behind a loading radial and a percentage.
// The radial and the percentage show the whole start-up: the delay fills them to 90 %, the load the
// rest, so the ring never sits empty while the game is busy.

#include <memory>

#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphics.h"

namespace game {

class Splash : public ls::Component {
  public:
    bool deleteAllWhenStart = false;
    /// Seconds between showing the loading screen and starting the load.
    int32_t startDelay = 3;
    /// Cash credited on the first start.
    int32_t startingScore = 100;
    /// The ad service (it keeps itself alive across scene changes).
    ls::AssetRef<ls::Template> adsManager;
    /// The game services; nothing of the game lives on it.
    ls::AssetRef<ls::Template> gameServices;
    ls::Handle<ls::GameObject> loadingScreen;
    ls::Handle<ls::UiImage> loadingRadial;
    ls::Handle<ls::Text> loadingText;

    void Describe(ls::Schema& s);
    void OnCreate();
    /// Creates the service instances, shows the loading screen and starts the delayed load.
    void ContinueLoading();

    /// The start-up label for a load progress: the whole percent, a space and a percent sign.
    static std::string ProgressLabel(float progress);

    /// The share of the radial the delay fills, when there is one.
    static constexpr float kDelayShare = 0.9f;

  private:
    ls::Sequence Method();
    ls::Sequence LoadTheLevel(int32_t a);
    ls::Sequence FillDuringTheDelay(float delay);
    void ShowProgress(float shown);

    std::shared_ptr<ls::SceneLoad> async_;
};

}  // namespace game
