/*
 * Takes over the global time scale while its object is enabled. Enabling applies the starting
 * scale, places the rifle model, stops the running game and announces the final shot; each late
 * update then raises the scale. startTimeValue doubles as the current scale, so it no longer holds
 * its authored value once the easing has begun. Disabling removes the model and leaves the time
 * scale as it is.
 */
#include "game/player/last_bullet_effect.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/checked.h"
#include "game/session/level_session.h"
#include "game/stories/story.h"

namespace game {

void LastBulletEffect::Describe(ls::Schema& s) {
    s.Required("guns", guns).Required("actionPresets", actionPresets);
    s.Field("startTimeValue", startTimeValue).Field("endTimeValue", endTimeValue);
    s.Field("timeLerpSpeed", timeLerpSpeed).Field("timeLerpSpeedTwo", timeLerpSpeedTwo);
    s.Field("stories", stories);
}

void LastBulletEffect::OnCreate() {
    const int r = ls::Rng().Range(0, static_cast<int>(actionPresets.size()));
    const auto* preset = CheckedAt(actionPresets, r, gameObject().name(), "actionPresets");
    // The lookup may give no element, and the element itself may be an empty handle, so both are
    // tested.
    if (preset && *preset) (*preset)->SetActive(true);
}

void LastBulletEffect::OnEnable() {
    ls::Time::SetTimeScale(startTimeValue);

    const auto* gun =
        CheckedAt(guns, PlayerPrefsManager::GetCurrentlySelectedPlayerOf(guns.size(), gameObject().name()),
                  gameObject().name(), "guns");
    currentGun = gun ? *gun : ls::Handle<ls::GameObject>();
    if (currentGun) {
        currentGun->SetActive(true);
        // Once detached, the model no longer goes away with this object, so OnDisable has to
        // destroy it.
        currentGun->transform().SetParent(nullptr, true);
    }

    LevelSession::isGameRunning = false;
    LevelSession::finalShotStarted->Raise(hidePlayerDelay);
}

float LastBulletEffect::LerpSpeed() const {
    // Without a stories asset or a record for the level, the ordinary timeLerpSpeed applies.
    const LevelRecord* level = stories ? stories->storyTwo.At(Story::LevelOf(2)) : nullptr;
    return level && level->longShot ? timeLerpSpeedTwo : timeLerpSpeed;
}

void LastBulletEffect::OnLateUpdate() {
    // Game time: at 0.005 the easing barely moves and it quickens as the time scale rises.
    const float factor = ls::Clamp01(ls::Time::DeltaTime() * LerpSpeed());
    // Each frame closes a share of the remaining gap: from 0.005 towards 0.5, a factor of 0.1
    // gives 0.0545. The clamp on the factor prevents overshooting.
    startTimeValue = ls::Lerp(startTimeValue, endTimeValue, factor);
    ls::Time::SetTimeScale(startTimeValue);
}

void LastBulletEffect::OnDisable() {
    if (currentGun) ls::Destroy(currentGun.Get());
}

}  // namespace game
