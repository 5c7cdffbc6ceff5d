#pragma once
// The application's sound: the Audio subsystem owns the device, keeps the listener and spatial sources
// in step with their objects once a frame, and plays clips at points in the world.
//
// The device is chosen when the subsystem is made: the default OpenAL output, else silence. Tests install
// a recording device first with UseRecordingAudio().

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/asset_ref.h"
#include "engine/core/handle.h"
#include "engine/core/subsystem.h"

namespace ls {

class AudioListener;
class AudioSource;

class Audio final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Audio; }
    /// Opens the default OpenAL output, or a silent device when there is none.
    Audio();
    /// Plays through `device` (not null).
    explicit Audio(std::unique_ptr<AudioDevice> device);
    ~Audio() override;

    /// The device everything plays through (master volume and global pause are set there).
    AudioDevice& device() { return *device_; }

    /// After all per-frame work: the listener follows its object, spatial sources follow theirs, and the
    /// device frees the sounds that ended (in unscaled time).
    void OnRender() override;

    // Kept by the components as they become active and inactive.
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

  private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioListener>> listeners_;
};

/// Plays `clip` once at a world position, at `volume`, pitch 1, with no object to carry it. Returns the
/// voice, or no voice for an empty clip.
VoiceId PlayClipAtPoint(const AssetRef<AudioClip>& clip, Vec3 position, float volume = 1.0f);

/// Gives the current application an Audio subsystem with a recording device and returns the device.
/// Call it before anything plays (a second Audio cannot be installed).
RecordingDevice& UseRecordingAudio();

/// Makes "AudioSource" and "AudioListener" known to content files, and audio clips loadable as assets
/// (LoadClipAsset).
void RegisterAudioComponents();

}  // namespace ls
