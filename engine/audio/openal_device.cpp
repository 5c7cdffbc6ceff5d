/*
 * Plays clips through OpenAL: every voice slot has one AL source, and a clip is uploaded to an AL
 * buffer when it is first started, then found again by its id. Opening builds device, context and
 * sources in that order and gives null when a step fails. The voice and listener methods make this
 * device's context current before they touch AL, because AL calls reach only the current context.
 * OpenAudioDevice falls back to a silent device, so its caller gets a device either way.
 */
#include "engine/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device (for tests) is an OpenAL Soft extension; the browser's OpenAL has none.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
// Compiles in the loopback code and its function pointer, whose types come from the header above.
#define LONGSHOT_OPENAL_LOOPBACK 1
#else
// The AL_EXT_FLOAT32 formats, which the browser's OpenAL takes but its headers do not name.
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/virtual_device.h"
#include "engine/core/log.h"

namespace ls {

// Owns the device and its context, and can be dropped half filled: that is how the early returns
// in Open and OpenLoopback clean up.
struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
#ifdef LONGSHOT_OPENAL_LOOPBACK
    // Looked up at run time by OpenLoopback; stays null for a device opened with Open.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
#endif

    ~Handles() {
        if (context != nullptr) {
            // The order matters: a context must stop being current before it is destroyed, and
            // must be gone before its device can close.
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }
};

namespace {

// The game's axes are left-handed with +Z forward; OpenAL's are right-handed with -Z forward.
void ToOpenAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis changes the handedness and turns forward, (0, 0, 1), into (0, 0, -1).
    out[2] = -v.z;
}

// Makes the context current and creates up to `maxVoices` sources (fewer when OpenAL runs out).
std::vector<uint32_t> CreateSources(ALCcontext* context, int maxVoices) {
    alcMakeContextCurrent(context);
    // A setting of the context, so it follows the switch above. Volume falls as minDistance /
    // distance and stops falling at maxDistance: with a minDistance of 1, a source 4 m away is
    // heard at a quarter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    std::vector<uint32_t> sources;
    for (int i = 0; i < maxVoices; ++i) {
        ALuint source = 0;
        // Reading the error also clears it, so an older one is not blamed on the call below.
        // Creating the sources one by one keeps those made before OpenAL runs out.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        sources.push_back(source);
    }
    return sources;
}

// While it lives, standard error goes nowhere, unless the run shows info lines. The sound libraries
// write a dozen lines of their own while they look for an output that is not there ("ALSA lib ...
// cannot find card '0'"); the game's one line says it instead.
class QuietStandardError {
  public:
    QuietStandardError() {
        // Nothing is saved in this case, so the destructor has nothing to restore.
        if (InfoShown()) return;
        // Text still buffered belongs to the real standard error and must leave before the switch.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If any step fails, standard error is put back at once. Restore does nothing when the
        // first dup failed.
        if (saved_ < 0 || nowhere < 0 || dup2(nowhere, STDERR_FILENO) < 0) Restore();
        // Descriptor 2 now refers to /dev/null by itself, so this extra one can go.
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() { Restore(); }
    // A copy would restore and close the same saved descriptor twice.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    void Restore() {
        if (saved_ < 0) return;
        // Empties the buffer while output still goes nowhere, so that text written meanwhile does
        // not appear after the switch back.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string_view deviceName, int maxVoices) {
    auto handles = std::make_unique<Handles>();
    // A copy, because OpenAL needs a terminated string and a string_view does not promise one.
    const std::string name(deviceName);
    {
        // The redirection affects the whole process, so it lasts only for the one call that may
        // chatter.
        const QuietStandardError quiet;
        // Null asks OpenAL for its default device.
        handles->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    }
    if (handles->device == nullptr) return nullptr;
    handles->context = alcCreateContext(handles->device, nullptr);
    if (handles->context == nullptr) {
        Log("audio: cannot create an OpenAL context on \"{}\"", name.empty() ? "default" : name);
        return nullptr;
    }
    std::vector<uint32_t> sources = CreateSources(handles->context, maxVoices);
    if (sources.empty()) {
        Log("audio: OpenAL gave no sources");
        return nullptr;
    }
    // Reports the device actually opened, which an empty request leaves unknown; the requested
    // name is the fallback.
    const char* opened = alcGetString(handles->device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(std::move(handles), std::move(sources), false, opened != nullptr ? opened : name));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, int maxVoices) {
#ifndef LONGSHOT_OPENAL_LOOPBACK
    (void)sampleRate;
    (void)maxVoices;
    Log("audio: OpenAL has no loopback device");
    return nullptr;
#else
    // A null device asks about the library itself, as no device is open yet.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log("audio: OpenAL has no loopback device");
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto handles = std::make_unique<Handles>();
    handles->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || handles->renderSamples == nullptr ||
        (handles->device = openLoopback(nullptr)) == nullptr) {
        Log("audio: cannot open an OpenAL loopback device");
        return nullptr;
    }
    // Pairs of key and value, ended by 0. Stereo float is the layout Render hands over, so the two
    // must change together.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    handles->context = alcCreateContext(handles->device, attributes);
    if (handles->context == nullptr) {
        Log("audio: the loopback device refused stereo float at {} Hz", sampleRate);
        return nullptr;
    }
    std::vector<uint32_t> sources = CreateSources(handles->context, maxVoices);
    if (sources.empty()) {
        Log("audio: OpenAL gave no sources");
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(std::move(handles), std::move(sources), true, "loopback"));
#endif
}

// The base class learns how many sources were really created, which may be fewer than asked for;
// it is initialised before the vector is moved away. The query for float formats needs a current
// context, which CreateSources has left in place.
OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles, std::vector<uint32_t> sources, bool loopback,
                           std::string name)
    : AudioDevice(static_cast<int>(sources.size())),
      handles_(std::move(handles)),
      sources_(std::move(sources)),
      loopback_(loopback),
      floatBuffers_(alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE),
      name_(std::move(name)) {}

OpenAlDevice::~OpenAlDevice() {
    // The handles are destroyed after this body, so the context is still alive for the deletions.
    MakeCurrent();
    // Sources first: a buffer still attached to a source cannot be deleted.
    for (ALuint source : sources_) alSourceStop(source);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const Upload& upload : uploads_) alDeleteBuffers(1, &upload.buffer);
}

std::string OpenAlDevice::name() const { return "OpenAL Soft (" + name_ + ")"; }

void OpenAlDevice::MakeCurrent() const {
    // Tests may hold several devices; only the current context receives AL calls.
    if (alcGetCurrentContext() != handles_->context) alcMakeContextCurrent(handles_->context);
}

// A loopback device advances only as frames are drawn from it here. 1024 floats make 512 stereo
// frames. On an ordinary device the span is left untouched.
void OpenAlDevice::Render(std::span<float> stereo) {
    if (!loopback_ || stereo.size() < 2) return;
#ifdef LONGSHOT_OPENAL_LOOPBACK
    handles_->renderSamples(handles_->device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
#endif
}

// The list of uploads only watches its clips and does not keep them alive. The right context must
// be current already, which StartVoice sees to before it calls BufferFor.
void OpenAlDevice::ReleaseUnusedBuffers() {
    // A clip nobody holds any more is playing on no source either (voices hold their clips).
    std::erase_if(uploads_, [](const Upload& upload) {
        if (!upload.clip.expired()) return false;
        alDeleteBuffers(1, &upload.buffer);
        return true;
    });
}

// Returns 0 on failure, which OpenAL never uses as the name of a real buffer.
uint32_t OpenAlDevice::BufferFor(const ClipPtr& clip) {
    for (const Upload& upload : uploads_) {
        if (upload.clipId == clip->id()) return upload.buffer;
    }
    // Old buffers are cleared out only when a new one is needed, so restarting a known clip costs
    // just the search.
    ReleaseUnusedBuffers();

    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const bool mono = clip->channels() == 1;
    const auto frames = static_cast<ALsizei>(clip->frameCount());
    if (clip->format() == SampleFormat::Int16) {
        alBufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->int16Samples().data(),
                     frames * clip->channels() * static_cast<ALsizei>(sizeof(int16_t)), clip->sampleRate());
    } else if (floatBuffers_) {
        alBufferData(buffer, mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                     clip->floatSamples().data(),
                     frames * clip->channels() * static_cast<ALsizei>(sizeof(float)), clip->sampleRate());
    } else {
        // Without float support the samples become 16-bit. Clamping first keeps the cast in range,
        // and 32767 maps 1 and -1 to 32767 and -32767. The temporary may go afterwards, since
        // alBufferData copies.
        std::vector<int16_t> pcm(clip->floatSamples().size());
        std::transform(clip->floatSamples().begin(), clip->floatSamples().end(), pcm.begin(), [](float s) {
            return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        alBufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
    }
    // One check covers whichever upload ran. The failed buffer is deleted and not listed, so the
    // next start of the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    uploads_.push_back(Upload{clip->id(), clip, buffer});
    return buffer;
}

bool OpenAlDevice::StartVoice(int slot, const VoiceState& state) {
    MakeCurrent();
    const uint32_t buffer = BufferFor(state.clip);
    if (buffer == 0) {
        Log("audio: OpenAL could not take the clip \"{}\"", state.clip->name());
        return false;
    }
    const ALuint source = sources_[static_cast<std::size_t>(slot)];
    // A source that plays or is paused refuses a new buffer. Rewinding also clears the stopped
    // state of an earlier voice, which HasFinished would take for the end of this one.
    alSourceRewind(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyParams(slot, state);
    // A voice started under a pause stays in its initial state, which does not count as finished,
    // until ApplyPause plays it.
    if (!state.paused && !paused()) alSourcePlay(source);
    return true;
}

void OpenAlDevice::EndVoice(int slot, const VoiceState&, VoiceEnd) {
    MakeCurrent();
    const ALuint source = sources_[static_cast<std::size_t>(slot)];
    alSourceStop(source);
    // Detaching lets the buffer be deleted once its clip is gone; the source must be stopped for
    // this to work.
    alSourcei(source, AL_BUFFER, 0);
}

void OpenAlDevice::ApplyParams(int slot, const VoiceState& state) {
    MakeCurrent();
    const ALuint source = sources_[static_cast<std::size_t>(slot)];
    const VoiceParams& p = state.params;
    alSourcef(source, AL_GAIN, p.volume);
    alSourcef(source, AL_PITCH, p.pitch);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    // Both branches set the relative flag and the roll-off, because a source keeps the settings of
    // whichever voice used its slot before.
    if (p.spatial) {
        ToOpenAl(p.position, position);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Heard at the listener: relative to it, at its centre, with no fall-off.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcefv(source, AL_POSITION, position);
}

void OpenAlDevice::ApplyPause(int slot, const VoiceState&, bool paused) {
    MakeCurrent();
    const ALuint source = sources_[static_cast<std::size_t>(slot)];
    if (paused) {
        alSourcePause(source);
    } else {
        // Continues a held source from its place and starts one that StartVoice left waiting. On a
        // source already playing, the call would start it over.
        alSourcePlay(source);
    }
}

bool OpenAlDevice::HasFinished(int slot) const {
    MakeCurrent();
    // Should the query fail, this value stands and the voice counts as still running.
    ALint state = AL_INITIAL;
    alGetSourcei(sources_[static_cast<std::size_t>(slot)], AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void OpenAlDevice::ApplyListener(const ListenerPose& pose, float masterVolume) {
    MakeCurrent();
    ALfloat position[3];
    ToOpenAl(pose.position, position);
    // OpenAL takes both directions in one array, forward first and then up.
    ALfloat orientation[6];
    ToOpenAl(pose.forward, orientation);
    ToOpenAl(pose.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    // The listener's gain scales every source, so the master volume needs no change to single
    // voices.
    alListenerf(AL_GAIN, masterVolume);
}

// Never returns null, so a machine without sound output runs the same code with a silent device.
std::unique_ptr<AudioDevice> OpenAudioDevice(std::string_view deviceName) {
    if (auto device = OpenAlDevice::Open(deviceName)) {
        LogInfo("audio: playing through {}", device->name());
        return device;
    }
    Log("audio: no sound output \"{}\" could be opened; the game plays silent",
        deviceName.empty() ? "default" : deviceName);
    return std::make_unique<SilentDevice>();
}

}  // namespace ls
