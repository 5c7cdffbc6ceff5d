/*
 * Builds in-memory PCM clips and reads them back as floats whatever their storage. Both
 * constructors run the same checks, which throw before a clip exists, then take an id and move the
 * samples into the vector that matches the format. The other vector stays empty, so the readers
 * branch on the format first.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace ls {
namespace {

uint64_t NextClipId() {
    // Counting starts at 1, so 0 is not handed out. Relaxed ordering is enough, since uniqueness
    // is the one thing needed from the counter.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::size_t CheckedFrameCount(const std::string& name, int channels, int sampleRate, std::size_t samples) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(
            fmt::format("clip {}: {} channels; only mono and stereo clips are supported", name, channels));
    }
    if (sampleRate < 1) {
        throw std::invalid_argument(
            fmt::format("clip {}: sample rate {} Hz is not positive", name, sampleRate));
    }
    // Seven stereo samples throw, eight give 4 frames, and an empty vector passes as 0 frames.
    if (samples % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument(fmt::format(
            "clip {}: {} samples is not a whole number of {}-channel frames", name, samples, channels));
    }
    return samples / static_cast<std::size_t>(channels);
}

}  // namespace

// Members initialise in declaration order: the check reads name_ after it is filled, and
// samples.size() before the samples are moved out.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      format_(SampleFormat::Int16),
      frameCount_(CheckedFrameCount(name_, channels, sampleRate, samples.size())),
      id_(NextClipId()),
      int16_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      format_(SampleFormat::Float32),
      frameCount_(CheckedFrameCount(name_, channels, sampleRate, samples.size())),
      id_(NextClipId()),
      float_(std::move(samples)) {}

float AudioClip::Sample(std::size_t frame, int channel) const {
    const std::size_t index = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1. The index is
    // not checked here.
    if (format_ == SampleFormat::Int16) return static_cast<float>(int16_[index]) / 32768.0f;
    return float_[index];
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    if (format_ == SampleFormat::Int16) {
        for (int16_t s : int16_) peak = std::max(peak, std::abs(static_cast<float>(s)) / 32768.0f);
    } else {
        for (float s : float_) peak = std::max(peak, std::abs(s));
    }
    // Float clips may hold samples beyond 1, so the result is capped.
    return std::min(peak, 1.0f);
}

}  // namespace ls
