/*
 * Checks the rules for voices without producing sound, on a device that records what happens to
 * each voice as a list of events. Tests start silent clips, move time on with Update, then query
 * voices by id or read the events back. Time passes only through Update, so the moment a clip ends
 * can be pinned down between two calls. Together they fix how parameters are limited, how pauses
 * and loops affect time, and what happens to ids and slots when voices end or run out.
 */
#include "engine/audio/virtual_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace ls {
namespace {

using Kind = AudioEvent::Kind;

// A silent mono clip of `seconds` at 1000 frames a second (the virtual devices only need its length).
ClipPtr Clip(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, 1, 1000, std::vector<int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
}

// Keeps the order and drops the rest, so comparing the whole list also catches events that should
// not be there.
std::vector<Kind> Kinds(const RecordingDevice& device) {
    std::vector<Kind> kinds;
    for (const AudioEvent& e : device.events()) kinds.push_back(e.kind);
    return kinds;
}

TEST(RecordingDevice, RecordsWhatStartedWithItsParameters) {
    RecordingDevice device;
    const VoiceId voice = device.Play(
        Clip("sounds/gun_shot", 1.0f),
        {.volume = 0.8f, .pitch = 0.5f, .loop = true, .spatial = true, .position = {1.0f, 2.0f, 3.0f}});
    ASSERT_TRUE(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    ASSERT_EQ(device.StartCount("sounds/gun_shot"), 1);
    const AudioEvent* start = device.LastStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->voice, voice);
    EXPECT_EQ(start->clip, "sounds/gun_shot");
    EXPECT_FLOAT_EQ(start->params.volume, 0.8f);
    EXPECT_FLOAT_EQ(start->params.pitch, 0.5f);
    EXPECT_TRUE(start->params.loop);
    EXPECT_TRUE(start->params.spatial);
    EXPECT_EQ(start->params.position, Vec3(1.0f, 2.0f, 3.0f));

    device.SetVolume(voice, 0.0f);
    device.SetPitch(voice, 2.0f);
    // Find shows the voice's current parameters, so later changes are visible here.
    EXPECT_FLOAT_EQ(device.Find(voice)->params.volume, 0.0f);
    EXPECT_FLOAT_EQ(device.Find(voice)->params.pitch, 2.0f);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.Find(voice), nullptr);
    // Changing the volume and pitch added no events: only the start and the stop are recorded.
    EXPECT_EQ(Kinds(device), (std::vector<Kind>{Kind::Started, Kind::Stopped}));
    EXPECT_EQ(device.LastStart("sounds/other"), nullptr);
}

TEST(RecordingDevice, ClampsParametersAndIgnoresANullClip) {
    RecordingDevice device;
    // A null clip yields an id that tests false and leaves no trace in the events.
    EXPECT_FALSE(device.Play(nullptr, {}));
    EXPECT_TRUE(device.events().empty());

    // Comparisons with NaN are false, so plain limiting cannot be relied on to catch it. The
    // expected result is the neutral 1, not either limit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float volume, pitch, expectedVolume, expectedPitch;
    } cases[] = {
        {3.0f, 20.0f, 1.0f, AudioDevice::kMaxPitch},
        {-1.0f, 0.0f, 0.0f, AudioDevice::kMinPitch},
        {nan, nan, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        const VoiceId voice = device.Play(Clip("c", 1.0f), {.volume = c.volume, .pitch = c.pitch});
        EXPECT_FLOAT_EQ(device.Find(voice)->params.volume, c.expectedVolume);
        EXPECT_FLOAT_EQ(device.Find(voice)->params.pitch, c.expectedPitch);
    }
}

TEST(RecordingDevice, VoicesLastAsLongAsTheirClipAtTheirPitch) {
    const struct {
        float pitch;
        bool loop;
        float stillPlayingAt;
        float endedBy;  // < 0: never
    } cases[] = {
        {1.0f, false, 0.95f, 1.05f},
        {2.0f, false, 0.45f, 0.55f},
        {0.5f, false, 1.95f, 2.05f},
        {1.0f, true, 10.0f, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        // A new device for each case, so the event list below holds this voice alone.
        RecordingDevice device;
        const VoiceId voice = device.Play(Clip("c", 1.0f), {.pitch = c.pitch, .loop = c.loop});
        // A voice uses up its clip at elapsed time times pitch. At pitch 2, 0.45 s covers 0.9 s of
        // the 1 s clip, and 0.55 s covers 1.1 s.
        device.Update(c.stillPlayingAt);
        EXPECT_TRUE(device.IsPlaying(voice));
        // The looped case ends here, still playing after ten passes.
        if (c.endedBy < 0.0f) continue;
        // Update takes a step, not a point in time, so only the difference is passed.
        device.Update(c.endedBy - c.stillPlayingAt);
        EXPECT_FALSE(device.IsPlaying(voice));
        EXPECT_EQ(device.voiceCount(), 0);
        // Running out is recorded as Finished, which tells it apart from a call to Stop.
        EXPECT_EQ(Kinds(device), (std::vector<Kind>{Kind::Started, Kind::Finished}));
    }
}

TEST(RecordingDevice, ALoopTurnedOffFinishesItsCurrentPass) {
    RecordingDevice device;
    const VoiceId voice = device.Play(Clip("c", 1.0f), {.loop = true});
    // This leaves the voice halfway through its third pass. With looping off, 0.4 s more reaches
    // 0.9 of that pass and a further 0.2 s goes beyond its end. Counting the whole 2.5 s against
    // the clip would end the voice at once.
    device.Update(2.5f);
    device.SetLoop(voice, false);
    device.Update(0.4f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.2f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(RecordingDevice, PausedVoicesKeepTheirPlace) {
    RecordingDevice device;
    const VoiceId own = device.Play(Clip("own", 1.0f), {});
    const VoiceId other = device.Play(Clip("other", 1.0f), {});
    device.Update(0.5f);

    device.SetVoicePaused(own, true);
    // A voice paused on its own is alive but not playing, so IsPlaying alone cannot tell whether
    // it has ended.
    EXPECT_FALSE(device.IsPlaying(own));
    EXPECT_TRUE(device.IsAlive(own));
    // Long enough to end the unpaused voice, while the paused one stays at 0.5 s.
    device.Update(5.0f);
    EXPECT_FLOAT_EQ(device.PlayedSeconds(own), 0.5f);
    EXPECT_FALSE(device.IsAlive(other));

    // The global pause stops time for every voice but leaves their own pause alone.
    const VoiceId third = device.Play(Clip("third", 1.0f), {});
    device.SetPaused(true);
    // Unlike a voice's own pause, the global one does not change what IsPlaying reports.
    EXPECT_TRUE(device.IsPlaying(third));
    device.Update(5.0f);
    EXPECT_FLOAT_EQ(device.PlayedSeconds(third), 0.0f);
    device.SetPaused(false);
    EXPECT_FALSE(device.IsPlaying(own));
    device.SetVoicePaused(own, false);
    // The first voice goes from 0.5 s to 1.1 s and ends; the third has only reached 0.6 s.
    device.Update(0.6f);
    EXPECT_FALSE(device.IsAlive(own));
    EXPECT_TRUE(device.IsAlive(third));
}

TEST(RecordingDevice, EndedIdsNeverReachTheVoiceThatReusesTheirSlot) {
    // With a single voice, the second sound has to take the slot the first one left.
    RecordingDevice device(1);
    const VoiceId first = device.Play(Clip("first", 1.0f), {});
    device.Stop(first);
    const VoiceId second = device.Play(Clip("second", 1.0f), {.volume = 0.5f});
    ASSERT_TRUE(second);
    // The slot is the same, so an id must depend on more than the slot number.
    EXPECT_NE(first, second);

    // All three calls must do nothing. If one got through, the second voice would be stopped,
    // paused or raised from 0.5 to full volume.
    device.Stop(first);
    device.SetVolume(first, 1.0f);
    device.SetVoicePaused(first, true);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_FLOAT_EQ(device.Find(second)->params.volume, 0.5f);
}

TEST(RecordingDevice, AFullDeviceStealsTheOldestOneShot) {
    std::vector<std::string> log;
    LogSink previous = SetLogSink([&](std::string_view line) { log.emplace_back(line); });

    RecordingDevice device(3);
    const VoiceId music = device.Play(Clip("music", 1.0f), {.loop = true});
    const VoiceId a = device.Play(Clip("a", 1.0f), {});
    const VoiceId b = device.Play(Clip("b", 1.0f), {});
    // The fourth sound on three voices. The music is older than a, but it loops, so a is the one
    // that gives way.
    const VoiceId c = device.Play(Clip("c", 1.0f), {});
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_TRUE(device.IsPlaying(c));
    // Events 0 to 2 are the first three starts, so the theft is recorded before the start of c.
    EXPECT_EQ(device.events()[3].kind, Kind::Stolen);
    EXPECT_EQ(device.events()[3].clip, "a");
    EXPECT_TRUE(log.empty());

    RecordingDevice loops(2);
    loops.Play(Clip("x", 1.0f), {.loop = true});
    loops.Play(Clip("y", 1.0f), {.loop = true});
    EXPECT_FALSE(loops.Play(Clip("z", 1.0f), {}));
    // Refused like the one before, but without a second log line: the warning is given once, not
    // for every lost sound.
    EXPECT_FALSE(loops.Play(Clip("z", 1.0f), {}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "audio: all 2 voices are playing looped sounds; \"z\" and later sounds are not played");
    SetLogSink(std::move(previous));
}

}  // namespace
}  // namespace ls
