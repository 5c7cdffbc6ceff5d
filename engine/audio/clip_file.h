#pragma once
// Clips from files: sound recipes (.json, see clip_recipe.h) and recorded sound files decoded through
// libsndfile (WAV, OGG Vorbis, FLAC and the other formats it reads).

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_recipe.h"

namespace ls {

class AssetLoading;

/// Decodes a sound file held in memory. 8- and 16-bit PCM become Int16 clips, everything else (24/32-bit,
/// float, Vorbis) Float32. `source` names the file in error messages. Throws ContentError for data that is
/// not a sound file, more than two channels, or no frames.
ClipPtr DecodeClip(std::span<const std::byte> bytes, std::string name, std::string_view source);

/// Loads a clip from disk: a ".json" file is synthesised as a recipe, any other file decoded. The clip is
/// called `name` (for content, the asset path such as "sounds/gun_shot"). Throws ContentError naming the
/// file when it cannot be read or is not a valid clip.
ClipPtr LoadClipFile(const std::filesystem::path& path, std::string name);

/// The asset loader of audio clips: the asset "sounds/shot" is the first of sounds/shot.json (a recipe),
/// .wav, .ogg and .flac under the content folder, and the clip is named "sounds/shot". Throws
/// ContentError naming the file, or the asset when no such file exists. RegisterAudioComponents()
/// registers it.
ClipPtr LoadClipAsset(std::string_view path, AssetLoading& loading);

}  // namespace ls
