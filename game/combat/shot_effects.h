#pragma once
// What a gunman's shot shows and sounds like, shared by the enemy shooters.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"

namespace game {

/// Makes the flash at the muzzle's position, unrotated, for 2 s. Nothing without a flash or a muzzle.
void ShowMuzzleFlash(const ls::AssetRef<ls::Template>& flash, const ls::GameObject* muzzle);
/// Plays the shot once on the source. Nothing without a source or a sound.
void PlayShot(ls::AudioSource* audio, const ls::AssetRef<ls::AudioClip>& sound);

}  // namespace game
