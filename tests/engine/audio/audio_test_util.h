#pragma once
// Measurements of rendered or synthesised sound shared by the audio tests.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ls::test {

/// Root mean square of every `stride`-th sample starting at `first` (channel `first` of interleaved data).
inline float Rms(std::span<const float> samples, std::size_t first = 0, std::size_t stride = 1) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = first; i < samples.size(); i += stride, ++count) sum += samples[i] * samples[i];
    return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

/// Number of rising zero crossings of every `stride`-th sample from `first`: about the frequency in Hz
/// times the seconds covered, for a tone.
inline int RisingCrossings(std::span<const float> samples, std::size_t first = 0, std::size_t stride = 1) {
    int crossings = 0;
    for (std::size_t i = first + stride; i < samples.size(); i += stride) {
        if (samples[i - stride] < 0.0f && samples[i] >= 0.0f) ++crossings;
    }
    return crossings;
}

/// One channel of a clip, frames [begin, end), as floats.
inline std::vector<float> Channel(const AudioClip& clip, int channel, std::size_t begin = 0,
                                  std::size_t end = static_cast<std::size_t>(-1)) {
    std::vector<float> out;
    for (std::size_t f = begin; f < std::min(end, clip.frameCount()); ++f)
        out.push_back(clip.Sample(f, channel));
    return out;
}

}  // namespace ls::test
