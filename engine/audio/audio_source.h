#pragma once
// The components that make the game heard: AudioSource plays clips from its object, AudioListener is
// where they are heard from (usually on the camera).

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

namespace ls {

/// Plays one clip of its own (Play, Stop, Pause, loop) and any number of one-shots on top (PlayOneShot),
/// all sharing its volume, pitch and mute. A source plays only while it is enabled and its object is
/// active in the hierarchy: asking it to play otherwise does nothing, and deactivating it stops every
/// sound it makes. Sounds are not slowed by the time scale; set the pitch for that.
class AudioSource : public Component {
  public:
    /// Fields "clip", "volume", "pitch", "loop", "mute", "playOnEnable", "spatial", "minDistance",
    /// "maxDistance"; operations "Play", "Stop", "Pause", "UnPause".
    void Describe(Schema& s);
    /// Joins the Audio subsystem and plays the clip when playOnEnable is set.
    void OnEnable();
    /// Stops every sound of the source.
    void OnDisable();

    /// The clip of Play. Setting it stops the clip playing now (one-shots go on).
    const AssetRef<AudioClip>& clip() const { return clip_; }
    void SetClip(AssetRef<AudioClip> clip);
    /// Linear volume in [0, 1] (values outside are clamped when played). Changes reach playing sounds.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback rate of every sound of the source: 0.5 is an octave lower and twice as long. Changes
    /// reach playing sounds. Clamped to [AudioDevice::kMinPitch, kMaxPitch] when played.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// Whether the clip of Play starts again when it ends. One-shots never loop.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Silences the source without stopping it: sounds keep their place and come back when unmuted.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    /// Plays the clip each time the source becomes active and enabled (an object switched on starts its
    /// music again). On by default.
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    /// Heard from its object's position in the world, falling off with distance; otherwise heard at full
    /// volume wherever it is. Off by default. Only mono clips are placed.
    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial);
    /// Spatial only: full volume within minDistance metres, no quieter beyond maxDistance.
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);

    /// Starts the clip from its beginning (restarting it when it plays already) and ends a pause. Nothing
    /// without a clip or while inactive.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the sounds playing now where they are; UnPause goes on from there. Sounds started later play.
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever the source plays, at volume × volumeScale. Nothing for an empty
    /// clip or while inactive.
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1.0f);
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
    /// True while the clip of Play sounds (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    /// True while any sound of the source, the clip or a one-shot, sounds.
    bool isPlayingAnything() const;

    /// Moves the source's spatial sounds to where its object is now. The Audio subsystem calls it once a
    /// frame; call it after moving an object when the sound must follow within the frame.
    void FollowObject();

  private:
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1.0f;
    };

    VoiceParams Params(float volumeScale, bool loop) const;
    AudioDevice* Device() const;
    void ApplyVolumes();
    void Forget();

    AssetRef<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnEnable_ = true;
    bool spatial_ = false;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;

    VoiceId voice_;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
};

/// Where sound is heard from: the pose of its object. With several active listeners the one enabled
/// last is used; with none, sound is heard from where the last one was.
class AudioListener : public Component {
  public:
    /// Becomes the listener.
    void OnEnable();
    /// Hands over to the listener enabled before it, if any is still active.
    void OnDisable();
};

}  // namespace ls
