/*
 * Picks one clip at random and plays it through the audio source on the same object.
 */
#include "game/effects/impact_sound.h"

#include "engine/core/application.h"

namespace game {

void ImpactSound::Describe(ls::Schema& s) { s.Required("Sounds", Sounds); }

void ImpactSound::OnStart() {
    auto* source = GetComponent<ls::AudioSource>();
    // An empty list has no valid index to draw, so it must leave here.
    if (!source || Sounds.empty()) return;
    audiosource = ls::Handle<ls::AudioSource>(source);
    source->PlayOneShot(
        Sounds[static_cast<std::size_t>(ls::Rng().Range(0, static_cast<int>(Sounds.size())))]);
}

}  // namespace game
