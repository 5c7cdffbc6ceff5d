#pragma once
// Devices without a sound card. The silent device is what the game runs on when no output can be opened;
// the recording device is what tests run on: it also writes down every voice that started and ended.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"

namespace ls {

/// Plays nothing, but keeps time: a voice ends once its clip has played through at its pitch (in the
/// unscaled seconds given to Update), a looping voice never does, and paused voices do not advance.
class SilentDevice : public AudioDevice {
  public:
    explicit SilentDevice(int maxVoices = kDefaultMaxVoices);

    std::string name() const override { return "silent"; }
    /// Seconds of clip time a live voice has played (pitch 2 advances it twice as fast); 0 for ended ids.
    float PlayedSeconds(VoiceId voice) const;

  protected:
    bool StartVoice(int slot, const VoiceState& state) override;
    void EndVoice(int slot, const VoiceState& state, VoiceEnd reason) override;
    void ApplyParams(int slot, const VoiceState& state) override;
    void ApplyPause(int slot, const VoiceState& state, bool paused) override;
    bool HasFinished(int slot) const override;
    void ApplyListener(const ListenerPose& pose, float masterVolume) override;
    void Advance(float realDeltaSeconds) override;

  private:
    struct Playhead {
        float seconds = 0.0f;
        float length = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool live = false;
    };
    std::vector<Playhead> playheads_;
};

/// One thing a recording device saw happen.
struct AudioEvent {
    enum class Kind {
        Started,   ///< a voice began
        Stopped,   ///< stopped on request
        Finished,  ///< played to its end
        Stolen,    ///< ended to make room for a newer voice
        Paused,    ///< paused on its own or by the device
        Resumed,
    };
    Kind kind = Kind::Started;
    VoiceId voice;
    /// The clip's name, e.g. "sounds/gun_shot".
    std::string clip;
    /// The voice's clamped parameters at that moment (volume, pitch, loop, position...).
    VoiceParams params;
    /// Device time in seconds (the sum of the times given to Update).
    float time = 0.0f;
};

/// A silent device that records what was played, for tests: which clip started, with what volume, pitch,
/// loop flag and position, and when voices ended.
class RecordingDevice final : public SilentDevice {
  public:
    using SilentDevice::SilentDevice;

    std::string name() const override { return "recording"; }

    /// Every event in order.
    const std::vector<AudioEvent>& events() const { return events_; }
    /// The Started events in order.
    std::vector<AudioEvent> Starts() const;
    /// How many voices of the named clip started.
    int StartCount(std::string_view clip) const;
    /// The latest Started event, of the named clip when one is given; null when there is none.
    const AudioEvent* LastStart(std::string_view clip = {}) const;
    /// Forgets the events recorded so far (voices keep playing).
    void ClearEvents() { events_.clear(); }
    /// Seconds of device time so far.
    float time() const { return time_; }

  protected:
    bool StartVoice(int slot, const VoiceState& state) override;
    void EndVoice(int slot, const VoiceState& state, VoiceEnd reason) override;
    void ApplyPause(int slot, const VoiceState& state, bool paused) override;
    void Advance(float realDeltaSeconds) override;

  private:
    void Record(AudioEvent::Kind kind, const VoiceState& state);

    std::vector<AudioEvent> events_;
    float time_ = 0.0f;
};

}  // namespace ls
