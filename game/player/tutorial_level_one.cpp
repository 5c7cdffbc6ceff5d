#include "game/player/tutorial_level_one.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/schema.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_ui_manager.h"
#include "game/stories/story.h"

namespace game {

namespace {
// How long the pointing hand stays, seconds of game time.
constexpr float kSecondHandTime = 2.0f;
// A swipe this long (in screen fractions, in any direction) ends the swipe hint: a deliberate drag, not
// a twitch of the hand.
constexpr float kSwipeLength = 0.02f;
// The gap left between the pointing finger and the fire button, reference pixels.
constexpr float kFingerGap = 12.0f;
}  // namespace

void TutorialLevelOne::Describe(ls::Schema& s) {
    s.Required("fireButton", fireButton)
        .Required("reloadButton", reloadButton)
        .Field("PlayerFpsLvl1", PlayerFpsLvl1);
    s.Required("FirstHand", FirstHand).Required("SecondHand", SecondHand);
    s.Operation("Tutorialsbutton", &TutorialLevelOne::Tutorialsbutton);
    s.Operation("DestroySecondHand", &TutorialLevelOne::DestroySecondHand);
}

void TutorialLevelOne::OnCreate() { instance = ls::Handle<TutorialLevelOne>(this); }

bool TutorialLevelOne::IsTutorialLevel() { return Story::IsFirstLevel(); }

// The scene's level is picked when the scene loads, so its first frame can tell for the rest.
void TutorialLevelOne::OnStart() { tutorialLevel_ = IsTutorialLevel(); }

void TutorialLevelOne::OnUpdate() {
    // The view's own orientation cannot tell a swipe from the sway, and a sideways swipe leaves its
    // pitch and roll alone: the player's look input, in any direction, is what counts.
    if (!tutorialLevel_ || !PlayerFpsLvl1 || !PlayerFpsLvl1->activeInHierarchy()) return;
    if (!FirstHand || !FirstHand->activeSelf()) {
        swiped_ = 0.0f;
        return;
    }
    const ls::InputSystem& input = ls::Input();
    swiped_ += std::abs(input.GetAxis("Mouse X")) + std::abs(input.GetAxis("Mouse Y"));
    if (swiped_ < kSwipeLength) return;
    FirstHand->SetActive(false);
    if (const PlayerUIManager* ui = PlayerUIManager::instance->Get(); ui && ui->slider)
        ui->slider->gameObject().SetActive(true);
}

void TutorialLevelOne::Tutorialsbutton() {
    if (!IsTutorialLevel()) return;
    const PlayerUIManager* ui = PlayerUIManager::instance->Get();
    const bool atMaximum = ui && ui->slider && ui->slider->value() == ui->slider->maxValue();
    if (atMaximum && FirstRun) {
        FirstRun = false;
        if (fireButton) fireButton->SetActive(false);
        if (reloadButton) reloadButton->SetActive(false);
        return;
    }
    if (fireButton) fireButton->SetActive(true);
    if (FirstRun && SecondHand) {
        PointAtFireButton();
        SecondHand->SetActive(true);
        if (auto* animator = SecondHand->GetComponent<ls::Animator>()) animator->SetEnabled(true);
        Invoke("DestroySecondHand", kSecondHandTime);
    }
    if (reloadButton) reloadButton->SetActive(true);
}

void TutorialLevelOne::PointAtFireButton() {
    auto* hand = SecondHand ? SecondHand->GetComponent<ls::RectTransform>() : nullptr;
    const auto* fire = fireButton ? fireButton->GetComponent<ls::RectTransform>() : nullptr;
    if (!hand || !fire) return;
    const ls::Canvas* canvas = ls::RootCanvasOf(*SecondHand);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const ls::Rect button = fire->screenRect();
    // Level with the button's top, so that the hand keeps clear of what sits below and beside it.
    const ls::Rect now = hand->screenRect();
    hand->MoveCenterTo({button.x - kFingerGap * scale - now.width / 2, button.yMax() - now.height / 2});
}

void TutorialLevelOne::DestroySecondHand() {
    if (SecondHand) SecondHand->SetActive(false);
}

}  // namespace game
