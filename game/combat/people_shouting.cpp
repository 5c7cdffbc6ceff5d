/*
 * Turns the first trigger into one delayed scream: the subscription made on the first frame calls
 * PlaySoundOnFire, which schedules Delay, and StopScreaming can still cancel it in between.
 */
#include "game/combat/people_shouting.h"

#include "engine/core/schema.h"

namespace game {

namespace {
constexpr float kScreamDelay = 0.4f;
}

void PeopleShouting::Describe(ls::Schema& s) {
    s.Field("performActionOn", performActionOn).Field("audioSource", audioSource);
    s.Operation("PlaySoundOnFire", &PeopleShouting::PlaySoundOnFire)
        .Operation("Delay", &PeopleShouting::Delay);
    s.Operation("StopScreaming", &PeopleShouting::StopScreaming);
}

void PeopleShouting::OnCreate() { instance = ls::Handle<PeopleShouting>(this); }

void PeopleShouting::OnStart() {
    trigger_ = SubscribeToTrigger(performActionOn, [this] { PlaySoundOnFire(); });
}

// The handler captures this, so the subscription must not outlive the active object.
void PeopleShouting::OnDisable() { trigger_.Reset(); }

void PeopleShouting::PlaySoundOnFire() {
    // Nothing here clears isPlayed, so later triggers stay silent, even after StopScreaming.
    if (isPlayed) return;
    isPlayed = true;
    CancelInvoke("Delay");
    Invoke("Delay", kScreamDelay);
}

void PeopleShouting::Delay() {
    if (audioSource) audioSource->Play();
}

void PeopleShouting::StopScreaming() {
    CancelInvoke("Delay");
    if (audioSource) audioSource->Stop();
}

}  // namespace game
