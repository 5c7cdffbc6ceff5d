#pragma once
// A crowd that screams once, 0.4 s after the first shot or the first enemy death of the level. The
// result screens stop the scream.

#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/combat/perform_action_on.h"

namespace game {

class PeopleShouting : public ls::Component {
  public:
    /// The last one created.
    static inline ls::AppStatic<ls::Handle<PeopleShouting>> instance;

    PerformActionOn performActionOn = PerformActionOn::WhenBulletFires;
    ls::Handle<ls::AudioSource> audioSource;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();
    void OnDisable();
    /// The trigger's handler: schedules the scream, the first time only.
    void PlaySoundOnFire();
    /// Plays the scream (the delayed call of the first trigger).
    void Delay();
    /// Cancels a pending scream and stops one that plays.
    void StopScreaming();

  private:
    bool isPlayed = false;
    ls::Subscription trigger_;
};

}  // namespace game
