/*
 * Keeps the books for a fixed set of voice slots and tells a backend, through virtual hooks, what
 * to start, change, pause or end. Play claims a slot and packs its index and generation into an
 * id; later calls resolve that id through Live, which turns stale ids into no-ops. A voice that
 * reaches its end still holds its slot until Update frees it or a new sound steals it, so several
 * methods also ask HasFinished. Pausing has two layers, one flag per voice and one for the device.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ls {
namespace {

// Ids pack the slot (low 16 bits, plus one so that zero stays null) and the slot's generation.
constexpr uint32_t kSlotBits = 16;

// std::clamp passes NaN through, because comparisons with NaN are false, so values are replaced
// here before clamping.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

VoiceParams Clamped(VoiceParams p) {
    p.volume = std::clamp(Finite(p.volume, 1.0f), 0.0f, 1.0f);
    p.pitch = std::clamp(Finite(p.pitch, 1.0f), AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.position.z)) {
        p.position = kVec3Zero;
    }
    p.minDistance = std::max(Finite(p.minDistance, 1.0f), 0.01f);
    // Runs after minDistance is settled, so the range cannot be inverted: a minimum of 5 with a
    // maximum of 2 gives 5 and 5.
    p.maxDistance = std::max(Finite(p.maxDistance, 500.0f), p.minDistance);
    return p;
}

}  // namespace

// The vector is sized once and not resized, so slot pointers and indices stay good for the
// device's life. The cap of 4096 also keeps index + 1 within the 16 low bits of an id.
AudioDevice::AudioDevice(int maxVoices) : slots_(static_cast<std::size_t>(std::clamp(maxVoices, 1, 4096))) {}

AudioDevice::Slot* AudioDevice::Live(VoiceId voice) {
    return const_cast<Slot*>(static_cast<const AudioDevice*>(this)->Live(voice));
}

const AudioDevice::Slot* AudioDevice::Live(VoiceId voice) const {
    // Undoes the packing in Play: 65541 is 1 << 16 | 5, so generation 1 in slot 4. A zero id wraps
    // to a huge index and is turned away on the next line.
    const uint32_t index = (voice.value & ((1u << kSlotBits) - 1)) - 1;
    if (!voice || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    // Comparing the whole id, generation included, rejects an old id whose slot now plays another
    // sound.
    return slot.live && slot.state.id == voice ? &slot : nullptr;
}

int AudioDevice::SlotOf(VoiceId voice) const {
    const Slot* slot = Live(voice);
    return slot != nullptr ? static_cast<int>(slot - slots_.data()) : -1;
}

int AudioDevice::FreeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live) return static_cast<int>(i);
    }
    // Reached when all slots are live. The lowest serial among voices that do not loop is the
    // oldest; paused voices can be taken too. If all of them loop, the result stays -1 and Play
    // gives up.
    int oldest = -1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const VoiceState& s = slots_[i].state;
        if (!s.params.loop &&
            (oldest < 0 || s.serial < slots_[static_cast<std::size_t>(oldest)].state.serial)) {
            oldest = static_cast<int>(i);
        }
    }
    if (oldest >= 0) End(oldest, VoiceEnd::Stolen);
    return oldest;
}

void AudioDevice::End(int index, VoiceEnd reason) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // The backend hears first, while the state still holds the clip. Clearing live then kills the
    // id, and the reset drops this slot's share of the clip.
    EndVoice(index, slot.state, reason);
    slot.live = false;
    slot.state.clip.reset();
}

VoiceId AudioDevice::Play(ClipPtr clip, const VoiceParams& params) {
    if (!clip) return {};
    const int index = FreeSlot();
    if (index < 0) {
        if (!loggedFull_) {
            Log("audio: all {} voices are playing looped sounds; \"{}\" and later sounds are not played",
                slots_.size(), clip->name());
            loggedFull_ = true;
        }
        return {};
    }
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // A new generation for each use of the slot makes earlier ids stale. It may wrap to 0 without
    // producing a null id, since the low bits hold at least 1.
    slot.generation = static_cast<uint16_t>(slot.generation + 1);
    slot.state = VoiceState{
        .id =
            VoiceId{(static_cast<uint32_t>(slot.generation) << kSlotBits) | static_cast<uint32_t>(index + 1)},
        .clip = std::move(clip),
        .params = Clamped(params),
        .paused = false,
        .serial = nextSerial_++,
    };
    // The slot becomes live only after the backend accepts the voice, so a failed start leaves it
    // free for the next Play.
    if (!StartVoice(index, slot.state)) {
        slot.state.clip.reset();
        return {};
    }
    slot.live = true;
    return slot.state.id;
}

void AudioDevice::Stop(VoiceId voice) {
    if (Slot* slot = Live(voice)) End(static_cast<int>(slot - slots_.data()), VoiceEnd::Stopped);
}

void AudioDevice::StopAll() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live) End(static_cast<int>(i), VoiceEnd::Stopped);
    }
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    const Slot* slot = Live(voice);
    return slot != nullptr && !slot->state.paused && !HasFinished(static_cast<int>(slot - slots_.data()));
}

bool AudioDevice::IsAlive(VoiceId voice) const {
    const Slot* slot = Live(voice);
    return slot != nullptr && !HasFinished(static_cast<int>(slot - slots_.data()));
}

void AudioDevice::SetVoicePaused(VoiceId voice, bool paused) {
    Slot* slot = Live(voice);
    if (slot == nullptr || slot->state.paused == paused) return;
    const int index = static_cast<int>(slot - slots_.data());
    // A voice that played to its end waits for Update to free it; resuming it would start it again.
    if (HasFinished(index)) return;
    slot->state.paused = paused;
    // While the whole device is paused, the backend has already silenced this voice, so the flag
    // alone changes. SetPaused(false) later resumes the voices whose flag is clear.
    if (!paused_) ApplyPause(index, slot->state, paused);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Slot* slot = Live(voice)) {
        VoiceParams p = slot->state.params;
        // The raw value goes into a copy that is clamped as a whole, so the stored params stay
        // within range.
        p.volume = volume;
        slot->state.params = Clamped(p);
        ApplyParams(static_cast<int>(slot - slots_.data()), slot->state);
    }
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Slot* slot = Live(voice)) {
        VoiceParams p = slot->state.params;
        p.pitch = pitch;
        slot->state.params = Clamped(p);
        ApplyParams(static_cast<int>(slot - slots_.data()), slot->state);
    }
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Slot* slot = Live(voice)) {
        slot->state.params.loop = loop;
        ApplyParams(static_cast<int>(slot - slots_.data()), slot->state);
    }
}

void AudioDevice::SetPosition(VoiceId voice, Vec3 position) {
    if (Slot* slot = Live(voice)) {
        VoiceParams p = slot->state.params;
        p.position = position;
        slot->state.params = Clamped(p);
        ApplyParams(static_cast<int>(slot - slots_.data()), slot->state);
    }
}

const VoiceState* AudioDevice::Find(VoiceId voice) const {
    const Slot* slot = Live(voice);
    // Points into the slot itself: once the slot is reused, the same pointer shows a different
    // voice, so it should not be kept across calls that start sounds.
    return slot != nullptr ? &slot->state : nullptr;
}

int AudioDevice::voiceCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}

void AudioDevice::SetListener(const ListenerPose& pose) {
    listener_ = pose;
    ApplyListener(listener_, masterVolume_);
}

void AudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f);
    ApplyListener(listener_, masterVolume_);
}

void AudioDevice::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // A voice paused on its own stays paused either way; one that has ended is left to Update.
        const int index = static_cast<int>(i);
        if (slots_[i].live && !slots_[i].state.paused && !HasFinished(index)) {
            ApplyPause(index, slots_[i].state, paused);
        }
    }
}

void AudioDevice::Update(float realDeltaSeconds) {
    // A negative or non-finite step counts as 0. Time moves before the scan, so a voice that ends
    // within this step is freed in the same call.
    Advance(std::max(0.0f, Finite(realDeltaSeconds, 0.0f)));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live && HasFinished(static_cast<int>(i))) End(static_cast<int>(i), VoiceEnd::Finished);
    }
}

}  // namespace ls
