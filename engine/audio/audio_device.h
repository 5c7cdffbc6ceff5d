#pragma once
// The sound output behind the game. A device plays voices (one clip sounding with its own volume, pitch,
// loop flag and place in the world) for a listener, with a master volume and a global pause. This class
// keeps the books (ids, limits, clamping, stealing); a backend makes the sound:
//   OpenAlDevice   (openal_device.h)   OpenAL Soft: a sound card, or a loopback device rendering to memory
//   SilentDevice   (virtual_device.h)  no sound, but voices last as long as their clips, so game logic that
//                                      waits for a sound behaves the same without a sound card
//   RecordingDevice (virtual_device.h) a silent device that keeps a log of what was played, for tests
// All calls come from the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/types.h"

namespace ls {

/// One voice of a device; zero is no voice. An id stays valid until its sound ends or is stopped; after
/// that every call with it is ignored and IsPlaying answers false, even once its slot plays something else.
struct VoiceId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

/// How a voice plays.
struct VoiceParams {
    /// Linear gain, clamped to [0, 1]; the device's master volume multiplies it.
    float volume = 1.0f;
    /// Playback rate: 2 sounds an octave higher and ends twice as soon. Clamped to [kMinPitch, kMaxPitch].
    float pitch = 1.0f;
    /// Starts again from the beginning when it ends, until stopped.
    bool loop = false;
    /// Placed in the world at `position` and heard from the listener's pose. Only mono clips are placed;
    /// stereo clips are always heard as authored. A voice that is not spatial is heard at full volume.
    bool spatial = false;
    /// World position in metres; used when `spatial`.
    Vec3 position = kVec3Zero;
    /// Within this distance (metres) a spatial voice is heard at full volume; beyond it the volume falls as
    /// minDistance / distance.
    float minDistance = 1.0f;
    /// Beyond this distance (metres) a spatial voice gets no quieter.
    float maxDistance = 500.0f;
};

/// Where the game is heard from (the world pose of the active listener).
struct ListenerPose {
    Vec3 position = kVec3Zero;
    /// Unit direction the listener faces.
    Vec3 forward = kVec3Forward;
    /// Unit direction of the listener's up, at right angles to forward.
    Vec3 up = kVec3Up;
};

/// Why a voice ended, as told to backends.
enum class VoiceEnd { Stopped, Finished, Stolen };

/// What a device knows of one live voice.
struct VoiceState {
    VoiceId id;
    ClipPtr clip;
    /// The parameters as clamped by the device.
    VoiceParams params;
    /// Paused on its own (the global pause is separate).
    bool paused = false;
    /// Start order, for stealing the oldest voice.
    uint64_t serial = 0;
};

/// Base of every sound output. Not copyable; owned by the Audio subsystem (or a test).
class AudioDevice {
  public:
    /// Lowest pitch a voice plays at (a pitch of 0 would never end).
    static constexpr float kMinPitch = 0.01f;
    /// Highest pitch a voice plays at.
    static constexpr float kMaxPitch = 10.0f;
    /// Voices a device plays at once unless told otherwise (a phone's mixer stays cheap).
    static constexpr int kDefaultMaxVoices = 32;

    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Short description for the log, e.g. "silent" or "OpenAL Soft (Null Output)".
    virtual std::string name() const = 0;

    /// Starts `clip` from its beginning. When every voice is busy the oldest voice that does not loop is
    /// stopped to make room; when all of them loop, nothing starts. Returns no voice for a null clip, when
    /// nothing could start, or when the backend fails (logged).
    VoiceId Play(ClipPtr clip, const VoiceParams& params);
    /// Stops a voice at once; its id reads as ended afterwards. Ignores ids that have ended.
    void Stop(VoiceId voice);
    /// Stops every voice.
    void StopAll();
    /// True while the voice sounds: started, not ended and not paused on its own. The global pause does
    /// not change the answer.
    bool IsPlaying(VoiceId voice) const;
    /// True while the voice has neither ended nor been stopped (paused voices included).
    bool IsAlive(VoiceId voice) const;
    /// Pauses a voice where it is or resumes it.
    void SetVoicePaused(VoiceId voice, bool paused);
    /// Live parameter changes; values are clamped as in Play.
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPosition(VoiceId voice, Vec3 position);
    /// The state of a live voice, or null once it has ended.
    const VoiceState* Find(VoiceId voice) const;
    /// Voices alive now.
    int voiceCount() const;
    /// Voices that can play at once.
    int maxVoices() const { return static_cast<int>(slots_.size()); }

    /// Sets where sound is heard from.
    void SetListener(const ListenerPose& pose);
    /// The pose last set (the origin, facing +Z, until then).
    const ListenerPose& listener() const { return listener_; }
    /// Multiplies every voice's volume; clamped to [0, 1].
    void SetMasterVolume(float volume);
    /// The master volume, 1 until set.
    float masterVolume() const { return masterVolume_; }
    /// Pauses or resumes every voice at once (voices paused on their own stay paused).
    void SetPaused(bool paused);
    /// Whether the device is paused as a whole.
    bool paused() const { return paused_; }

    /// Called once a frame with the unscaled frame time in seconds: frees the voices whose sound ended.
    void Update(float realDeltaSeconds);

  protected:
    explicit AudioDevice(int maxVoices);

    /// The slot of a live voice, or -1.
    int SlotOf(VoiceId voice) const;

    // Backend hooks; `slot` is in [0, maxVoices()).
    /// Starts the voice (paused when state.paused or the device is paused). False when it cannot sound.
    virtual bool StartVoice(int slot, const VoiceState& state) = 0;
    /// Ends the voice and lets go of its clip.
    virtual void EndVoice(int slot, const VoiceState& state, VoiceEnd reason) = 0;
    /// The voice's params changed.
    virtual void ApplyParams(int slot, const VoiceState& state) = 0;
    /// The voice is paused on its own or by the device (true), or sounds again (false).
    virtual void ApplyPause(int slot, const VoiceState& state, bool paused) = 0;
    /// True once a voice that does not loop has played to its end.
    virtual bool HasFinished(int slot) const = 0;
    /// The listener pose or the master volume changed.
    virtual void ApplyListener(const ListenerPose& pose, float masterVolume) = 0;
    /// Time passed (unscaled seconds), for backends that keep time themselves.
    virtual void Advance(float realDeltaSeconds) { (void)realDeltaSeconds; }

  private:
    struct Slot {
        VoiceState state;
        uint16_t generation = 0;
        bool live = false;
    };

    Slot* Live(VoiceId voice);
    const Slot* Live(VoiceId voice) const;
    int FreeSlot();
    void End(int slot, VoiceEnd reason);

    std::vector<Slot> slots_;
    uint64_t nextSerial_ = 1;
    ListenerPose listener_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    bool loggedFull_ = false;
};

}  // namespace ls
