#pragma once
// A crowd that screams after the first shot or the first enemy death. What the result screens need of
// it (stopping the scream) is here; its triggers follow with the reacting characters.

#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class PeopleShouting : public ls::Component {
public:
    /// The last one created.
    static inline ls::AppStatic<ls::Handle<PeopleShouting>> instance;

    ls::Handle<ls::AudioSource> audioSource;

    void Describe(ls::Schema& s);
    void OnCreate();
    /// Plays the scream (the delayed call of the first trigger).
    void Delay();
    /// Cancels a pending scream and stops one that plays.
    void StopScreaming();
};

}  // namespace game
