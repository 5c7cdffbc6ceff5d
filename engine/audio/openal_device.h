#pragma once
// Sound through OpenAL Soft: the system's output device, or a loopback device that mixes into memory on
// request (tests use it to check what would have been heard). Positions are converted from the game's
// left-handed axes (+Z forward) to OpenAL's right-handed ones (-Z forward).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"

namespace ls {

/// An OpenAL Soft context with one source per voice. Spatial voices fall off with the inverse of distance,
/// clamped between their min and max distance.
class OpenAlDevice final : public AudioDevice {
  public:
    /// Opens an output device by name (empty: the system's default). Null when it cannot be opened (no
    /// sound card, or no device of that name); what the sound libraries say while they look goes
    /// nowhere unless info lines are shown.
    static std::unique_ptr<OpenAlDevice> Open(std::string_view deviceName = {},
                                              int maxVoices = kDefaultMaxVoices);
    /// Opens a loopback device: stereo, 32-bit float, `sampleRate` frames a second, produced only by
    /// Render. Null, with a log line, when OpenAL lacks the loopback extension.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate = 44100,
                                                      int maxVoices = kDefaultMaxVoices);

    ~OpenAlDevice() override;

    std::string name() const override;
    /// True for a device made by OpenLoopback.
    bool loopback() const { return loopback_; }
    /// Loopback only: mixes the next stereo.size() / 2 frames into `stereo` (interleaved left, right). Time
    /// passes for the voices only as frames are rendered. Does nothing on an output device.
    void Render(std::span<float> stereo);
    /// Clips uploaded to OpenAL buffers and still held (each clip is uploaded once while anything uses it).
    int uploadedClipCount() const { return static_cast<int>(uploads_.size()); }

  protected:
    bool StartVoice(int slot, const VoiceState& state) override;
    void EndVoice(int slot, const VoiceState& state, VoiceEnd reason) override;
    void ApplyParams(int slot, const VoiceState& state) override;
    void ApplyPause(int slot, const VoiceState& state, bool paused) override;
    bool HasFinished(int slot) const override;
    void ApplyListener(const ListenerPose& pose, float masterVolume) override;

  private:
    struct Handles;
    struct Upload {
        uint64_t clipId = 0;
        std::weak_ptr<const AudioClip> clip;
        uint32_t buffer = 0;
    };

    OpenAlDevice(std::unique_ptr<Handles> handles, std::vector<uint32_t> sources, bool loopback,
                 std::string name);
    void MakeCurrent() const;
    uint32_t BufferFor(const ClipPtr& clip);
    void ReleaseUnusedBuffers();

    std::unique_ptr<Handles> handles_;
    std::vector<uint32_t> sources_;
    std::vector<Upload> uploads_;
    bool loopback_ = false;
    bool floatBuffers_ = false;
    std::string name_;
};

/// The device the game plays through: the default OpenAL output (or the named one), else a SilentDevice
/// with one log line saying so. Never null.
std::unique_ptr<AudioDevice> OpenAudioDevice(std::string_view deviceName = {});

}  // namespace ls
