/*
 * Connects the sound device to the running application. Audio components add and remove themselves
 * here as they turn on and off, and once a frame OnRender passes the newest listener's pose and
 * the sources' positions to the device, then lets it advance. The free functions start loose
 * sounds, swap in a recording device and register the component and clip types.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_file.h"
#include "engine/audio/openal_device.h"
#include "engine/core/application.h"
#include "engine/core/asset_loader.h"
#include "engine/core/time.h"

namespace ls {

Audio::Audio() : Audio(OpenAudioDevice()) {}

Audio::Audio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

Audio::~Audio() = default;

void Audio::OnRender() {
    // Dead handles go first, because the code below dereferences the remaining ones without
    // checking.
    std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
    if (!listeners_.empty()) {
        // The listener added last wins; when it goes, the one before it takes over. With none
        // left, the device keeps its last pose.
        const Transform& t = listeners_.back()->transform();
        device_->SetListener({.position = t.position(), .forward = t.forward(), .up = t.up()});
    }
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    for (const Handle<AudioSource>& source : sources_) source->FollowObject();
    device_->Update(Time::UnscaledDeltaTime());
}

void Audio::AddSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.emplace_back(&source);
}

void Audio::RemoveSource(AudioSource& source) { std::erase(sources_, Handle<AudioSource>(&source)); }

void Audio::AddListener(AudioListener& listener) {
    // Removing first avoids duplicates and moves a listener that is added again to the back, where
    // OnRender picks it.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);
}

void Audio::RemoveListener(AudioListener& listener) {
    std::erase(listeners_, Handle<AudioListener>(&listener));
}

VoiceId PlayClipAtPoint(const AssetRef<AudioClip>& clip, Vec3 position, float volume) {
    if (!clip) return {};
    return Application::Current().GetSubsystem<Audio>().device().Play(
        clip.shared(), {.volume = volume, .spatial = true, .position = position});
}

RecordingDevice& UseRecordingAudio() {
    auto device = std::make_unique<RecordingDevice>();
    // Taken before the move; the device stays at the same heap address, so the reference holds for
    // as long as the Audio that owns it.
    RecordingDevice& recording = *device;
    Application::Current().AddSubsystem(typeid(Audio), std::make_unique<Audio>(std::move(device)));
    return recording;
}

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<AudioListener>("AudioListener");
    RegisterAssetLoader<AudioClip>(&LoadClipAsset);
}

}  // namespace ls
