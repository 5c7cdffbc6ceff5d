/*
 * Sounds are played through OpenAL Soft without a sound card, and the mixed output is measured.
 * Most tests use a loopback device, which mixes only when Render asks for samples, so the tests
 * control how far the sound has moved on. They start a generated sine, render some output and
 * compare the RMS level and zero crossings of the two channels. After a change to a playing voice
 * or the listener, a short stretch is rendered and thrown away first, because the mixer glides to
 * new values. Other tests cover the ordinary output on the null driver, the silent fallback and
 * several devices open together.
 */
#include "engine/audio/openal_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/virtual_device.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_util.h"

namespace ls {
namespace {

using test::RisingCrossings;
using test::Rms;

// The output rate is twice that of most clips here, so the mixer has to resample them and their
// pitch must survive it.
constexpr int kRate = 44100;

// CTest sets this for every test; running the binary by hand should not need a sound card either.
const bool kNullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

// Makes a mono sine of amplitude 1, with an RMS level of about 0.707. The sample count is rounded
// down: 0.1 s at 22050 gives 2205 samples.
ClipPtr Sine(const std::string& name, float frequency, float seconds, int rate = 22050) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(i) /
                              static_cast<float>(rate));
    }
    return std::make_shared<const AudioClip>(name, 1, rate, std::move(samples));
}

// Renders `seconds` of the loopback device's output as interleaved stereo.
std::vector<float> Render(OpenAlDevice& device, float seconds) {
    // The frame count is cut to a whole number before it is doubled, so the buffer always holds
    // complete left and right pairs: 0.5 s gives 22050 frames and 44100 floats.
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
    device.Render(out);
    return out;
}

// The samples alternate left and right, so each channel is read with a step of 2, from index 0 for
// the left and 1 for the right.
float Left(const std::vector<float>& stereo) { return Rms(stereo, 0, 2); }
float Right(const std::vector<float>& stereo) { return Rms(stereo, 1, 2); }

// GoogleTest builds a new fixture for each test, so volume, pause and listener settings do not
// carry over. A failed ASSERT in SetUp keeps the test body from running, which is why the tests
// use `device` without checking it.
class Loopback : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kNullDriver);
        device = OpenAlDevice::OpenLoopback(kRate);
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<OpenAlDevice> device;
};

TEST(OpenAlOutput, OpensTheNullDriverAndPlays) {
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_THAT(device->name(), ::testing::StartsWith("OpenAL Soft ("));
    EXPECT_FALSE(device->loopback());
    EXPECT_GT(device->maxVoices(), 0);
    // The two-second clip is long enough not to end by itself before the checks below.
    const VoiceId voice = device->Play(Sine("tone", 440.0f, 2.0f), {.volume = 0.5f});
    ASSERT_TRUE(voice);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_EQ(device->voiceCount(), 0);
}

TEST(OpenAlOutput, FallsBackToSilenceWhenNoOutputOpens) {
    std::vector<std::string> log;
    // The sink writes to the local `log` by reference, so it has to be replaced before this
    // function ends. It is put back before the first ASSERT, which could return early.
    LogSink previous = SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    std::unique_ptr<AudioDevice> device = OpenAudioDevice("No Such Sound Card");
    SetLogSink(std::move(previous));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "silent");
    EXPECT_THAT(log,
                ::testing::ElementsAre(
                    "audio: no sound output \"No Such Sound Card\" could be opened; the game plays silent"));
    // The silent device still keeps time, so the game behaves as with sound.
    const VoiceId voice = device->Play(Sine("tone", 440.0f, 0.5f), {});
    EXPECT_TRUE(device->IsPlaying(voice));
    // The step of 0.6 s goes past the end of the 0.5 s clip.
    device->Update(0.6f);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(Loopback, PlaysTheClipAtItsPitchAndVolume) {
    EXPECT_TRUE(Rms(Render(*device, 0.1f)) == 0.0f);

    const VoiceId voice = device->Play(Sine("tone", 441.0f, 1.0f), {});
    std::vector<float> heard = Render(*device, 0.5f);
    EXPECT_GT(Left(heard), 0.2f);
    EXPECT_NEAR(Left(heard), Right(heard), 1e-3f);  // not placed: centred
    EXPECT_NEAR(RisingCrossings(heard, 0, 2), 220, 2);
    // The later level is compared with this one, so the test does not depend on how loudly the
    // mixer plays a centred mono sound.
    const float full = Left(heard);

    device->SetVolume(voice, 0.5f);
    device->SetPitch(voice, 2.0f);
    Render(*device, 0.01f);  // gain and pitch changes glide in over a few milliseconds
    // At double pitch this uses up 0.4 s of the clip. With the 0.5 s heard before and the short
    // glide, the voice stays within its one second.
    heard = Render(*device, 0.2f);
    EXPECT_NEAR(Left(heard) / full, 0.5f, 0.05f);
    EXPECT_NEAR(RisingCrossings(heard, 0, 2), 176, 3);  // 882 Hz for 0.2 s
}

TEST_F(Loopback, SilencedByVolumeMasterPauseAndStop) {
    // The lambdas capture nothing, so they convert to plain function pointers. Cases that act on
    // the whole device ignore the voice.
    const struct {
        const char* what;
        void (*silence)(OpenAlDevice&, VoiceId);
    } cases[] = {
        {"volume 0", [](OpenAlDevice& d, VoiceId v) { d.SetVolume(v, 0.0f); }},
        {"master volume 0", [](OpenAlDevice& d, VoiceId) { d.SetMasterVolume(0.0f); }},
        {"voice paused", [](OpenAlDevice& d, VoiceId v) { d.SetVoicePaused(v, true); }},
        {"device paused", [](OpenAlDevice& d, VoiceId) { d.SetPaused(true); }},
        {"stopped", [](OpenAlDevice& d, VoiceId v) { d.Stop(v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one device, so the muted or paused state left by an earlier case has to
        // be undone, or the next voice would be silent from the start.
        device->SetMasterVolume(1.0f);
        device->SetPaused(false);
        // Looping rules out the end of the clip as the cause of the silence measured below.
        const VoiceId voice = device->Play(Sine("tone", 441.0f, 1.0f), {.loop = true});
        EXPECT_GT(Left(Render(*device, 0.05f)), 0.2f);
        c.silence(*device, voice);
        Render(*device, 0.02f);
        EXPECT_LT(Left(Render(*device, 0.05f)), 1e-4f);
        device->StopAll();
    }
}

TEST_F(Loopback, PlacesMonoSoundsInTheGameAxes) {
    const ClipPtr tone = Sine("tone", 441.0f, 1.0f);
    // +X is right with the listener facing +Z (the game's forward).
    const VoiceId voice = device->Play(tone, {.loop = true, .spatial = true, .position = {5.0f, 0.0f, 0.0f}});
    std::vector<float> heard = Render(*device, 0.1f);
    EXPECT_GT(Right(heard), 2.0f * Left(heard));

    // Turned round to face -Z, the same sound is on the left.
    device->SetListener({.position = kVec3Zero, .forward = {0.0f, 0.0f, -1.0f}, .up = kVec3Up});
    Render(*device, 0.02f);
    heard = Render(*device, 0.1f);
    EXPECT_GT(Left(heard), 2.0f * Right(heard));

    // In front at 1 m and at 10 m: one tenth of the level beyond the min distance.
    device->SetListener({});
    device->SetPosition(voice, {0.0f, 0.0f, 1.0f});
    Render(*device, 0.02f);
    // Both positions are straight ahead, so the direction affects the left channel equally and the
    // ratio shows distance alone.
    const float near = Left(Render(*device, 0.1f));
    device->SetPosition(voice, {0.0f, 0.0f, 10.0f});
    Render(*device, 0.02f);
    const float far = Left(Render(*device, 0.1f));
    EXPECT_NEAR(far / near, 0.1f, 0.02f);

    // A stereo clip is heard as authored wherever it is placed.
    std::vector<float> stereo(22050 * 2, 0.0f);
    // Even indexes are the left channel; the right one stays at zero.
    for (std::size_t i = 0; i < stereo.size(); i += 2) stereo[i] = 0.5f;
    device->StopAll();
    device->Play(std::make_shared<const AudioClip>("left only", 2, 22050, std::move(stereo)),
                 {.spatial = true, .position = {50.0f, 0.0f, 0.0f}});
    heard = Render(*device, 0.2f);
    EXPECT_GT(Left(heard), 0.2f);
    EXPECT_LT(Right(heard), 1e-4f);
}

TEST_F(Loopback, OneShotsEndAndLoopsGoOn) {
    // Both clips last 0.1 s, so the 0.3 s rendered below covers three passes of the loop and takes
    // the one-shot well past its end.
    const VoiceId shot = device->Play(Sine("shot", 441.0f, 0.1f), {});
    const VoiceId loop = device->Play(Sine("loop", 441.0f, 0.1f), {.loop = true});
    Render(*device, 0.3f);
    device->Update(0.3f);
    EXPECT_FALSE(device->IsPlaying(shot));
    EXPECT_TRUE(device->IsPlaying(loop));
    EXPECT_EQ(device->voiceCount(), 1);
    EXPECT_GT(Left(Render(*device, 0.1f)), 0.2f);
    device->Stop(loop);
    EXPECT_EQ(device->voiceCount(), 0);
}

TEST_F(Loopback, UploadsEachClipOnceWhileItIsHeld) {
    ClipPtr shot = Sine("shot", 441.0f, 0.1f);
    // The vector holds 2205 samples of value 8000, or 0.1 s of a constant level of about 0.24 of
    // full scale. It also brings 16-bit samples into a test that otherwise uses floats.
    ClipPtr click = std::make_shared<const AudioClip>("click", 1, 22050, std::vector<int16_t>(2205, 8000));
    device->Play(shot, {});
    device->Play(shot, {});
    device->Play(click, {});
    // Three voices but two clips: playing `shot` again must reuse its buffer.
    EXPECT_EQ(device->uploadedClipCount(), 2);
    EXPECT_GT(Left(Render(*device, 0.05f)), 0.1f);

    // The voices are stopped before the test gives up its own pointer, so that nothing is still
    // playing the clip when it is released.
    device->StopAll();
    shot.reset();
    device->Play(Sine("other", 441.0f, 0.1f), {});
    EXPECT_EQ(device->uploadedClipCount(), 2);  // click and other: the released shot's buffer went
}

// OpenAL calls act on a current context, normally shared by the whole process, so each device has
// to select its own. Otherwise the tone would turn up in the wrong output, or closing `b` would
// silence `a`.
TEST(OpenAlDevices, SeveralDevicesCanBeOpenAtOnce) {
    std::unique_ptr<OpenAlDevice> a = OpenAlDevice::OpenLoopback(kRate);
    std::unique_ptr<OpenAlDevice> b = OpenAlDevice::OpenLoopback(kRate);
    ASSERT_TRUE(a && b);
    a->Play(Sine("tone", 441.0f, 1.0f), {});
    EXPECT_GT(Left(Render(*a, 0.1f)), 0.2f);
    EXPECT_LT(Left(Render(*b, 0.1f)), 1e-6f);
    b.reset();
    EXPECT_GT(Left(Render(*a, 0.1f)), 0.2f);
}

}  // namespace
}  // namespace ls
