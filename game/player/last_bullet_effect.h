#pragma once
// The slow-motion shot camera. When its object becomes active it all but freezes the game, stands a
// model of the player's rifle in the world, hides the scope view and the gameplay screen, and then eases
// the time scale up towards `endTimeValue` every frame. One of its camera presets, drawn at random, is
// shown.

#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/stories/stories.h"

namespace game {

class LastBulletEffect : public ls::Component {
  public:
    /// Seconds of game time before the player's objects are hidden.
    static constexpr float hidePlayerDelay = 0.15f;

    std::vector<ls::Handle<ls::GameObject>> guns;
    std::vector<ls::Handle<ls::GameObject>> actionPresets;
    float startTimeValue = 0.005f;
    float endTimeValue = 0.5f;
    float timeLerpSpeed = 1.0f;
    float timeLerpSpeedTwo = 1.0f;
    /// The stories' lists: the stored story-two level eases at `timeLerpSpeedTwo` when its record marks
    /// it a long shot, whatever story is played.
    ls::AssetRef<Stories> stories;

    // Run-time state: set while playing, never authored, so not in the schema.
    ls::Handle<ls::GameObject> currentGun;

    void Describe(ls::Schema& s);
    /// Shows one camera preset drawn at random.
    void OnCreate();
    /// Slows the game, places the rifle model and hides the player's view.
    void OnEnable();
    /// Eases the time scale towards `endTimeValue`.
    void OnLateUpdate();
    /// Removes the rifle model.
    void OnDisable();

    /// The easing rate for the stored story-two level.
    float LerpSpeed() const;
};

}  // namespace game
