#pragma once
// The first level's tutorial hints: a hand that asks for a swipe, then the zoom slider, then the fire
// button with a second hand pointing at it. What play start needs of it is here; its steps follow with
// the scope HUD.

#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class TutorialLevelOne : public ls::Component {
public:
    static inline ls::AppStatic<ls::Handle<TutorialLevelOne>> instance;

    ls::Handle<ls::GameObject> fireButton;
    ls::Handle<ls::GameObject> reloadButton;
    ls::Handle<ls::GameObject> PlayerFpsLvl1;
    ls::Handle<ls::GameObject> FirstHand;
    ls::Handle<ls::GameObject> SecondHand;
    bool FirstRun = true;

    void Describe(ls::Schema& s);
    void OnCreate();
};

}  // namespace game
