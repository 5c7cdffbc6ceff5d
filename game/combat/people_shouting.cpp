#include "game/combat/people_shouting.h"

#include "engine/core/schema.h"

namespace game {

void PeopleShouting::Describe(ls::Schema& s) {
    s.Field("audioSource", audioSource);
    s.Operation("Delay", &PeopleShouting::Delay).Operation("StopScreaming", &PeopleShouting::StopScreaming);
}

void PeopleShouting::OnCreate() { instance = ls::Handle<PeopleShouting>(this); }

void PeopleShouting::Delay() {
    if (audioSource) audioSource->Play();
}

void PeopleShouting::StopScreaming() {
    CancelInvoke("Delay");
    if (audioSource) audioSource->Stop();
}

}  // namespace game
