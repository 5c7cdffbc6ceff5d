/*
 * Stands in for a sound card by moving one playhead per voice slot through its clip's length.
 * Starting a voice fills the slot's playhead, Advance moves it by real time and pitch, and
 * HasFinished compares it with the length. The recording variant lets the silent one do this work
 * and then appends an event stamped with its own clock, which the query methods search.
 */
#include "engine/audio/virtual_device.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ls {

// Sized from the base class's count rather than the argument, so there is a playhead for each slot
// the base can hand out.
SilentDevice::SilentDevice(int maxVoices)
    : AudioDevice(maxVoices), playheads_(static_cast<std::size_t>(this->maxVoices())) {}

float SilentDevice::PlayedSeconds(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? 0.0f : playheads_[static_cast<std::size_t>(slot)].seconds;
}

bool SilentDevice::StartVoice(int slot, const VoiceState& state) {
    playheads_[static_cast<std::size_t>(slot)] = Playhead{
        .seconds = 0.0f,
        .length = state.clip->length(),
        .pitch = state.params.pitch,
        .loop = state.params.loop,
        .paused = state.paused || paused(),
        .live = true,
    };
    return true;
}

void SilentDevice::EndVoice(int slot, const VoiceState&, VoiceEnd) {
    // Clearing this flag is enough: Advance and HasFinished skip the slot until StartVoice
    // overwrites it.
    playheads_[static_cast<std::size_t>(slot)].live = false;
}

void SilentDevice::ApplyParams(int slot, const VoiceState& state) {
    Playhead& p = playheads_[static_cast<std::size_t>(slot)];
    p.pitch = state.params.pitch;
    p.loop = state.params.loop;
}

void SilentDevice::ApplyPause(int slot, const VoiceState&, bool paused) {
    playheads_[static_cast<std::size_t>(slot)].paused = paused;
}

bool SilentDevice::HasFinished(int slot) const {
    const Playhead& p = playheads_[static_cast<std::size_t>(slot)];
    // A loop never finishes, but once its loop flag is cleared it ends when the playhead reaches
    // the length.
    return p.live && !p.loop && p.seconds >= p.length;
}

void SilentDevice::ApplyListener(const ListenerPose&, float) {}

void SilentDevice::Advance(float realDeltaSeconds) {
    for (Playhead& p : playheads_) {
        if (!p.live || p.paused) continue;
        // At pitch 2 a step of 0.5 s moves the playhead 1 s. A loop of length 2 that reaches 5
        // wraps to 1; a zero length is kept out of the fmod, which would give NaN.
        p.seconds += realDeltaSeconds * p.pitch;
        // A looping voice wraps, so that turning its loop off lets it finish its current pass.
        if (p.loop && p.length > 0.0f && p.seconds >= p.length) p.seconds = std::fmod(p.seconds, p.length);
    }
}

std::vector<AudioEvent> RecordingDevice::Starts() const {
    std::vector<AudioEvent> starts;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(starts),
                 [](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Started; });
    return starts;
}

int RecordingDevice::StartCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Started && e.clip == clip;
    }));
}

// Searches backwards from the newest event. The pointer leads into events_, so recording another
// event or clearing them can invalidate it.
const AudioEvent* RecordingDevice::LastStart(std::string_view clip) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->kind == AudioEvent::Kind::Started && (clip.empty() || it->clip == clip)) return &*it;
    }
    return nullptr;
}

bool RecordingDevice::StartVoice(int slot, const VoiceState& state) {
    SilentDevice::StartVoice(slot, state);
    Record(AudioEvent::Kind::Started, state);
    return true;
}

void RecordingDevice::EndVoice(int slot, const VoiceState& state, VoiceEnd reason) {
    SilentDevice::EndVoice(slot, state, reason);
    switch (reason) {
        case VoiceEnd::Stopped:
            Record(AudioEvent::Kind::Stopped, state);
            break;
        case VoiceEnd::Finished:
            Record(AudioEvent::Kind::Finished, state);
            break;
        case VoiceEnd::Stolen:
            Record(AudioEvent::Kind::Stolen, state);
            break;
    }
}

void RecordingDevice::ApplyPause(int slot, const VoiceState& state, bool paused) {
    SilentDevice::ApplyPause(slot, state, paused);
    Record(paused ? AudioEvent::Kind::Paused : AudioEvent::Kind::Resumed, state);
}

void RecordingDevice::Advance(float realDeltaSeconds) {
    SilentDevice::Advance(realDeltaSeconds);
    // Runs after the playheads move; events recorded between two advances share one time.
    time_ += realDeltaSeconds;
}

void RecordingDevice::Record(AudioEvent::Kind kind, const VoiceState& state) {
    // The name and parameters are stored by value, so later changes to the voice do not alter the
    // event.
    events_.push_back(AudioEvent{
        .kind = kind, .voice = state.id, .clip = state.clip->name(), .params = state.params, .time = time_});
}

}  // namespace ls
