/*
 * Lets a game object play one main sound and any number of overlapping one-shots through the Audio
 * subsystem's device. The source keeps voice ids and its own settings; setters store a value and,
 * where the device can change it live, pass it on to the voices. Ids of ended sounds are harmless,
 * since the device ignores them. Enabling registers the source so that FollowObject runs each
 * frame, and disabling stops its sounds and unregisters it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/application.h"

namespace ls {

void AudioSource::Describe(Schema& s) {
    s.Field("clip", clip_)
        .Field("volume", volume_)
        .Field("pitch", pitch_)
        .Field("loop", loop_)
        .Field("mute", mute_)
        .Field("playOnEnable", playOnEnable_)
        .Field("spatial", spatial_)
        .Field("minDistance", minDistance_)
        .Field("maxDistance", maxDistance_);
    s.Operation("Play", &AudioSource::Play);
    s.Operation("Stop", &AudioSource::Stop);
    s.Operation("Pause", &AudioSource::Pause);
    s.Operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    Application::Current().GetSubsystem<Audio>().AddSource(*this);
    if (playOnEnable_) Play();
}

void AudioSource::OnDisable() {
    // Stopping clears the voice ids and the pause flag, so a source enabled again starts afresh.
    Stop();
    if (Audio* audio = Application::Current().FindSubsystem<Audio>()) audio->RemoveSource(*this);
}

// Null when there is no Audio subsystem; callers check for it and still update their own fields.
AudioDevice* AudioSource::Device() const {
    Audio* audio = Application::Current().FindSubsystem<Audio>();
    return audio != nullptr ? &audio->device() : nullptr;
}

VoiceParams AudioSource::Params(float volumeScale, bool loop) const {
    // Muting sends volume 0 rather than stopping, so a muted sound keeps its place in time.
    // Otherwise the scale multiplies: volume 0.8 with a one-shot scale of 0.5 plays at 0.4.
    return VoiceParams{
        .volume = mute_ ? 0.0f : volume_ * volumeScale,
        .pitch = pitch_,
        .loop = loop,
        .spatial = spatial_,
        .position = transform().position(),
        .minDistance = minDistance_,
        .maxDistance = maxDistance_,
    };
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
    // The main voice still plays the old clip, so it is stopped; one-shots carry their own clips
    // and play on.
    if (AudioDevice* device = Device()) device->Stop(voice_);
    voice_ = {};
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (volume == volume_) return;
    volume_ = volume;
    ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
    AudioDevice* device = Device();
    if (device == nullptr) return;
    // The main voice has no scale of its own. One-shots are recomputed from their stored scale, so
    // repeated changes do not build up.
    device->SetVolume(voice_, mute_ ? 0.0f : volume_);
    for (const OneShot& shot : oneShots_)
        device->SetVolume(shot.voice, mute_ ? 0.0f : volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
    // The rifle sets its pitch every frame; only a change reaches the device.
    if (pitch == pitch_) return;
    pitch_ = pitch;
    AudioDevice* device = Device();
    if (device == nullptr) return;
    device->SetPitch(voice_, pitch_);
    for (const OneShot& shot : oneShots_) device->SetPitch(shot.voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // One-shots are left out because PlayOneShot starts them without looping.
    if (AudioDevice* device = Device()) device->SetLoop(voice_, loop_);
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    // Placement is fixed when a sound starts; it applies from the next one.
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    // Stored only: sounds already playing keep their distances, and Params hands over the new ones
    // at the next start.
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip_) return;
    AudioDevice& device = Application::Current().GetSubsystem<Audio>().device();
    // Playing again restarts the main sound instead of layering a second one; one-shots are not
    // touched.
    device.Stop(voice_);
    voice_ = device.Play(clip_.shared(), Params(1.0f, loop_));
    // A new Play ends an earlier Pause, and UnPause resumes the paused one-shots along with it.
    if (paused_) UnPause();
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        device->Stop(voice_);
        for (const OneShot& shot : oneShots_) device->Stop(shot.voice);
    }
    voice_ = {};
    oneShots_.clear();
    // Without this, the next Play would take the source for paused and run UnPause.
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    if (AudioDevice* device = Device()) {
        device->SetVoicePaused(voice_, true);
        for (const OneShot& shot : oneShots_) device->SetVoicePaused(shot.voice, true);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioDevice* device = Device()) {
        device->SetVoicePaused(voice_, false);
        for (const OneShot& shot : oneShots_) device->SetVoicePaused(shot.voice, false);
    }
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale) {
    PlayOneShot(clip.shared(), volumeScale);
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    AudioDevice& device = Application::Current().GetSubsystem<Audio>().device();
    // Pruning before each new shot keeps the list from growing with ended sounds, as nothing else
    // removes them one by one.
    Forget();
    const VoiceId voice = device.Play(std::move(clip), Params(volumeScale, false));
    // The device returns no voice when it is full of loops or the backend fails; such a shot is
    // not recorded. The scale is kept for ApplyVolumes.
    if (voice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Forget() {
    AudioDevice* device = Device();
    std::erase_if(oneShots_,
                  [&](const OneShot& shot) { return device == nullptr || !device->IsAlive(shot.voice); });
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    return device != nullptr && device->IsPlaying(voice_);
}

// Covers the one-shots, which isPlaying leaves out; paused sounds count in neither.
bool AudioSource::isPlayingAnything() const {
    AudioDevice* device = Device();
    if (device == nullptr) return false;
    return device->IsPlaying(voice_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return device->IsPlaying(s.voice); });
}

void AudioSource::FollowObject() {
    // Sounds that are not spatial have no use for a position, so the device calls are skipped.
    // Audio::OnRender calls this once a frame.
    if (!spatial_) return;
    AudioDevice* device = Device();
    if (device == nullptr) return;
    const Vec3 position = transform().position();
    device->SetPosition(voice_, position);
    for (const OneShot& shot : oneShots_) device->SetPosition(shot.voice, position);
}

void AudioListener::OnEnable() { Application::Current().GetSubsystem<Audio>().AddListener(*this); }

void AudioListener::OnDisable() {
    // Looked up with a null check, unlike in OnEnable, so disabling also works when there is no
    // Audio subsystem.
    if (Audio* audio = Application::Current().FindSubsystem<Audio>()) audio->RemoveListener(*this);
}

}  // namespace ls
