#pragma once
// Sound recipes: small JSON documents under content/sounds/ that describe a clip as tones and noise bursts
// shaped by envelopes and filters, laid out in sequences and mixes. The game's sounds are made this way
// at load time, so the repository holds no recorded audio.
//
// A recipe:
//   { "sampleRate": 22050, "channels": 1, "gain": 1, "normalize": 0.9, "description": "...",
//     "parts": [ PART, ... ] }                       the parts are mixed, each at its own "start"
// A PART has a "type" and these optional fields (every length in seconds, every frequency in Hz):
//   "start"     0    offset within the enclosing mix, or the gap before it within a sequence
//   "gain"      1    linear gain
//   "pan"       0    -1 left .. 1 right (stereo recipes only)
//   "envelope"       { "attack": 0, "decay": 0, "sustain": 1, "release": 0, "curve": "linear" }; the release
//                    is the last part of the duration; "exponential" makes decay and release fall fast first
//   "lowpass", "highpass"  one-pole filter cut-offs, 0 = off
//   "repeat"    1    how many times the part plays; "period" (default: its own length) is the time from
//                    one repetition's start to the next, so a shorter period overlaps them
// Types:
//   "tone"      "wave": sine | square | saw | triangle, "frequency", "to" (sweep end, default frequency),
//               "sweep": exponential | linear, "duty" (square, 0.5), "vibrato": { "rate", "depth" (Hz) },
//               "duration"
//   "noise"     "color": white | brown, "seed" (same seed, same noise), "duration"
//   "silence"   "duration"
//   "sequence"  "parts": played one after another
//   "mix"       "parts": played together, each at its "start"
// Unknown fields and types are errors, so a misspelt field never goes unnoticed.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/content_error.h"

namespace ls {

/// Longest clip a recipe may make, in seconds (a guard against a typo costing megabytes).
inline constexpr float kMaxRecipeLength = 60.0f;
/// Deepest nesting of sequences and mixes in a recipe.
inline constexpr int kMaxRecipeDepth = 8;
/// Most seconds of sound a recipe may render in all its parts together (each part renders its own
/// length, and a sequence or mix its own besides its parts'), so that a recipe costs a bounded amount of
/// memory and time: 1,000 sequences nested around a long silence would otherwise take gigabytes.
inline constexpr float kMaxRecipeWork = 600.0f;

/// Synthesises the clip a recipe describes. `name` becomes the clip's name, `source` names the recipe in
/// error messages. Deterministic: the same recipe always gives the same samples. Throws ContentError reading
/// "file: field.path: problem", e.g. "content/sounds/shot.json: parts[1].envelope.attack: expected a number,
/// got "fast"".
ClipPtr SynthesizeClip(const nlohmann::json& recipe, std::string name, std::string_view source);

}  // namespace ls
