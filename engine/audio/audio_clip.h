#pragma once
// A sound held in memory: interleaved PCM frames, mono or stereo, made once at load and shared by every
// source that plays it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ls {

/// How a clip stores its samples. Decoded 8- and 16-bit files keep 16-bit integers (half the memory);
/// synthesised clips and higher-resolution files keep 32-bit floats in [-1, 1].
enum class SampleFormat { Int16, Float32 };

/// Immutable PCM audio: `channels` (1 or 2) interleaved samples per frame at `sampleRate` frames per second.
/// Devices upload it on first play and keep the upload while a shared pointer to it is alive.
class AudioClip {
  public:
    /// 16-bit clip. Throws std::invalid_argument for channels other than 1 or 2, a sample rate below 1 Hz,
    /// or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    /// Float clip; samples are expected in [-1, 1] (louder samples clip when played). Same checks as above.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    /// The name the clip was loaded under, e.g. "sounds/gun_shot" (what recordings and logs show).
    const std::string& name() const { return name_; }
    /// 1 (mono, can be placed in the world) or 2 (stereo, always heard as authored).
    int channels() const { return channels_; }
    /// Frames per second.
    int sampleRate() const { return sampleRate_; }
    /// Which of int16Samples() and floatSamples() holds the samples.
    SampleFormat format() const { return format_; }
    /// Number of frames (samples per channel).
    std::size_t frameCount() const { return frameCount_; }
    /// Length in seconds at pitch 1.
    float length() const { return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_); }
    /// A number unique to this clip for the life of the program, to key device uploads by.
    uint64_t id() const { return id_; }

    /// The interleaved samples; empty unless format() is Int16.
    std::span<const int16_t> int16Samples() const { return int16_; }
    /// The interleaved samples; empty unless format() is Float32.
    std::span<const float> floatSamples() const { return float_; }

    /// One sample in [-1, 1] whatever the format; frame < frameCount(), channel < channels().
    float Sample(std::size_t frame, int channel) const;
    /// The largest absolute sample in [0, 1]; 0 for a silent clip.
    float Peak() const;

  private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 22050;
    SampleFormat format_ = SampleFormat::Float32;
    std::size_t frameCount_ = 0;
    uint64_t id_ = 0;
    std::vector<int16_t> int16_;
    std::vector<float> float_;
};

/// Clips are shared between the asset cache, sources and devices.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ls
