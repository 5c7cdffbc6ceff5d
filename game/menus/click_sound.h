#pragma once
// The menus' click: the click source plays its clip; a source whose object the sound setting switched
// off plays nothing.

#include "engine/audio/audio_source.h"

namespace game {

inline void PlayClick(const ls::Handle<ls::AudioSource>& source) {
    if (source) source->Play();
}

}  // namespace game
