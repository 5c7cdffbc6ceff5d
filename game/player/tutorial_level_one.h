#pragma once
// The first level's tutorial hints: a hand that asks for a swipe, then the zoom slider once the player
// has swiped the view (sideways or up and down), then the fire and reload buttons once the player zooms,
// with a second hand pointing at the fire button, wherever the layout puts it, for two seconds. Only on
// the first level of the first story.

#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class TutorialLevelOne : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<TutorialLevelOne>> instance;

    ls::Handle<ls::GameObject> fireButton;
    ls::Handle<ls::GameObject> reloadButton;
    /// The first level's player view: swipes count while it is in play.
    ls::Handle<ls::GameObject> PlayerFpsLvl1;
    /// The swipe hint, and the hand pointing at the fire button.
    ls::Handle<ls::GameObject> FirstHand;
    ls::Handle<ls::GameObject> SecondHand;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// Until the zoom slider first comes back to its maximum in this scene.
    bool FirstRun = true;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();
    /// Hides the swipe hint and shows the zoom slider once the player has swiped the view.
    void OnUpdate();

    /// The zoom slider's change: the fire and reload buttons, and the pointing hand while FirstRun.
    void Tutorialsbutton();

    /// Whether the level being played is the one the tutorial belongs to.
    static bool IsTutorialLevel();

  private:
    /// IsTutorialLevel on the first frame: the profile is not read every frame.
    bool tutorialLevel_ = false;
    /// How far the look has been swiped while the swipe hint shows, in screen fractions.
    float swiped_ = 0.0f;
    /// Places the pointing hand just left of the fire button, level with its top.
    void PointAtFireButton();
    /// Hides the pointing hand (2 s after it was shown).
    void DestroySecondHand();
};

}  // namespace game
