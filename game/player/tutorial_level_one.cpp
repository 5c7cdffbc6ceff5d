/*
 * Steps the player through the hints by watching two things: the view's angles, polled each frame,
 * and the zoom slider, whose changes arrive through Tutorialsbutton. OnStart caches the level
 * check for the polling. FirstRun carries the state between slider changes, and the second hand is
 * hidden by a delayed call.
 */
#include "game/player/tutorial_level_one.h"

#include "engine/animation/animator.h"
#include "engine/core/schema.h"
#include "engine/core/transform.h"
#include "game/player/player_ui_manager.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

namespace {
// How long the pointing hand stays, seconds of game time.
constexpr float kSecondHandTime = 2.0f;
}  // namespace

void TutorialLevelOne::Describe(ls::Schema& s) {
    s.Field("fireButton", fireButton).Field("reloadButton", reloadButton).Field("PlayerFpsLvl1", PlayerFpsLvl1);
    s.Field("FirstHand", FirstHand).Field("SecondHand", SecondHand).Field("FirstRun", FirstRun);
    s.Operation("Tutorialsbutton", &TutorialLevelOne::Tutorialsbutton);
    s.Operation("DestroySecondHand", &TutorialLevelOne::DestroySecondHand);
}

void TutorialLevelOne::OnCreate() { instance = ls::Handle<TutorialLevelOne>(this); }

bool TutorialLevelOne::IsTutorialLevel() {
    return PlayerPrefsManager::GetCurrentLevelOfStoryOne() == 0 && PlayerPrefsManager::GetMap() == 1;
}

// The scene's level is picked when the scene loads, so its first frame can tell for the rest.
void TutorialLevelOne::OnStart() { tutorialLevel_ = IsTutorialLevel(); }

void TutorialLevelOne::OnUpdate() {
    if (!tutorialLevel_ || !PlayerFpsLvl1) return;
    const ls::Vec3 angles = PlayerFpsLvl1->transform().eulerAngles();
    if (angles.x == 0.0f || angles.y == 100.0f || angles.z == 0.0f) return;
    if (FirstHand) FirstHand->SetActive(false);
    if (const PlayerUIManager* ui = PlayerUIManager::instance->Get(); ui && ui->slider)
        ui->slider->gameObject().SetActive(true);
}

void TutorialLevelOne::Tutorialsbutton() {
    // Asks the profile again instead of using tutorialLevel_, so the result does not depend on
    // OnStart having run.
    if (!IsTutorialLevel()) return;
    const PlayerUIManager* ui = PlayerUIManager::instance->Get();
    // Without a UI manager or slider this is false, and the buttons are shown.
    const bool atMaximum = ui && ui->slider && ui->slider->value() == ui->slider->maxValue();
    // Hides the buttons just once: with FirstRun cleared, a later change that ends at the maximum
    // falls through and shows them, without the hand.
    if (atMaximum && FirstRun) {
        FirstRun = false;
        if (fireButton) fireButton->SetActive(false);
        if (reloadButton) reloadButton->SetActive(false);
        return;
    }
    if (fireButton) fireButton->SetActive(true);
    if (FirstRun && SecondHand) {
        SecondHand->SetActive(true);
        if (auto* animator = SecondHand->GetComponent<ls::Animator>()) animator->SetEnabled(true);
        // The same string is registered in Describe; rename both together.
        Invoke("DestroySecondHand", kSecondHandTime);
    }
    if (reloadButton) reloadButton->SetActive(true);
}

void TutorialLevelOne::DestroySecondHand() {
    if (SecondHand) SecondHand->SetActive(false);
}

}  // namespace game
