/*
 * Each recipe is parsed from a JSON string, synthesised into a clip, and then judged by measuring
 * the clip's samples. The measurements are frame count, peak, RMS level, rising zero crossings and
 * sample-to-sample change, so no reference recordings are needed. Refused recipes are checked
 * through the text of the ContentError they throw. The last test takes another route: it loads the
 * sound files in the content folder and checks that the names the game needs are among them. Most
 * sample positions assume the default rate of 22050 frames per second.
 */
#include "engine/audio/clip_recipe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/clip_file.h"
#include "tests/engine/audio/audio_test_util.h"

namespace ls {
namespace {

using nlohmann::json;
using test::Channel;
using test::RisingCrossings;
using test::Rms;

// The last argument is the source name that error messages begin with. The text must be valid
// JSON, because json::parse throws its own exception type, not the ContentError that the error
// tests catch.
ClipPtr Synth(const char* recipe) { return SynthesizeClip(json::parse(recipe), "test", "test.json"); }

// `frames` counts per channel at the clip's own rate, so half a second at the default 22050 is
// 11025 whether the clip is mono or stereo.
struct LengthCase {
    const char* what;
    const char* recipe;
    std::size_t frames;
    int channels;
};

TEST(ClipRecipe, LayoutGivesTheExpectedLengthAndChannels) {
    // A mix ends with its last part: 0.3 s + 0.1 s is 0.4 s, or 8820 frames. The sequence adds 0.1
    // + 0.05 + 0.05 + 0.1 = 0.3 s, or 6615 frames, since `start` inside a sequence is a gap after
    // the previous part. With a period of 0.25 s the third repeat starts at 0.5 s and ends at 0.6
    // s, or 13230 frames.
    const LengthCase cases[] = {
        {"one tone", R"({"parts": [{"type": "tone", "frequency": 440, "duration": 0.5}]})", 11025, 1},
        {"mix takes the latest end",
         R"({"channels": 2, "parts": [{"type": "tone", "frequency": 300, "duration": 0.2},
                                      {"type": "noise", "start": 0.3, "duration": 0.1}]})",
         8820, 2},
        {"sequence adds gaps and lengths",
         R"({"parts": [{"type": "sequence", "parts": [
              {"type": "tone", "frequency": 300, "duration": 0.1}, {"type": "silence", "duration": 0.05},
              {"type": "tone", "frequency": 600, "duration": 0.1, "start": 0.05}]}]})",
         6615, 1},
        {"repeat back to back",
         R"({"parts": [{"type": "tone", "frequency": 500, "duration": 0.1, "repeat": 3}]})", 6615, 1},
        {"repeat with a period",
         R"({"parts": [{"type": "tone", "frequency": 500, "duration": 0.1, "repeat": 3, "period": 0.25}]})",
         13230, 1},
        {"own sample rate", R"({"sampleRate": 44100, "parts": [{"type": "noise", "duration": 0.25}]})", 11025,
         1},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClipPtr clip = Synth(c.recipe);
        EXPECT_EQ(clip->frameCount(), c.frames);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->format(), SampleFormat::Float32);
        // A buffer of the right length but filled with silence would pass the checks above.
        EXPECT_GT(clip->Peak(), 0.1f);
        EXPECT_LE(clip->Peak(), 1.0f);
    }
}

TEST(ClipRecipe, TonesHaveTheirFrequencyAndSweep) {
    ClipPtr steady = Synth(R"({"parts": [{"type": "tone", "frequency": 440, "duration": 1}]})");
    // One second of sound makes the crossing count equal to the frequency in hertz; the tolerance
    // of 1 allows for a cycle cut off at either end.
    EXPECT_NEAR(RisingCrossings(Channel(*steady, 0)), 440, 1);

    for (const char* wave : {"square", "saw", "triangle"}) {
        SCOPED_TRACE(wave);
        // The string from dump() is a temporary that lives until the end of this full expression,
        // so the pointer from c_str() stays valid while Synth parses it.
        ClipPtr clip =
            Synth(json{{"parts", {{{"type", "tone"}, {"wave", wave}, {"frequency", 100}, {"duration", 1}}}}}
                      .dump()
                      .c_str());
        EXPECT_NEAR(RisingCrossings(Channel(*clip, 0)), 100, 1);
    }

    // 200 Hz to 800 Hz over a second: the first tenth is near 200 Hz, the last near 800 Hz.
    ClipPtr sweep = Synth(R"({"parts": [{"type": "tone", "frequency": 200, "to": 800, "duration": 1}]})");
    // The counts fit a sweep by equal ratios, 200 * 4^t Hz: it completes about 21.5 cycles in the
    // first tenth of a second and 74.7 in the last. Samples 19845 to 22050 are that last tenth.
    EXPECT_NEAR(RisingCrossings(Channel(*sweep, 0, 0, 2205)), 21, 2);
    EXPECT_NEAR(RisingCrossings(Channel(*sweep, 0, 19845, 22050)), 75, 2);
}

TEST(ClipRecipe, EnvelopeShapesTheLevel) {
    // The envelope's phases meet at 0.1 s (end of attack), 0.3 s (end of decay) and 0.8 s (start
    // of release), and the windows below are placed by these times.
    ClipPtr clip = Synth(R"({"parts": [{"type": "tone", "frequency": 1000, "duration": 1,
        "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.5, "release": 0.2}}]})");
    // Turns times in seconds into sample positions and returns the RMS between them. The 22050
    // must match the clip's rate, which this recipe leaves at the default.
    const auto window = [&](double from, double to) {
        return Rms(
            Channel(*clip, 0, static_cast<std::size_t>(from * 22050), static_cast<std::size_t>(to * 22050)));
    };
    const float full = 0.7071f;                         // a sine at full level
    // A straight attack reaches a tenth of full level after 10 ms, and the RMS of that ramp is
    // about 0.058 of full, well under the limit.
    EXPECT_LT(window(0.0, 0.01), 0.1f * full);          // attack starts from silence
    EXPECT_NEAR(window(0.095, 0.105), full, 0.05f);     // top of the attack
    EXPECT_NEAR(window(0.4, 0.7), 0.5f * full, 0.02f);  // sustain
    // The release falls from 0.5 to 0 in 0.2 s, so at most 0.025 of full level is left in the last
    // 10 ms.
    EXPECT_LT(window(0.99, 1.0), 0.05f * full);         // released by the end

    ClipPtr linear = Synth(R"({"parts": [{"type": "tone", "frequency": 1000, "duration": 1,
        "envelope": {"decay": 1, "sustain": 0}}]})");
    ClipPtr exponential = Synth(R"({"parts": [{"type": "tone", "frequency": 1000, "duration": 1,
        "envelope": {"decay": 1, "sustain": 0, "curve": "exponential"}}]})");
    // The window surrounds the middle of the one-second decay, where a straight fall stands at
    // half level and an exponential one has already dropped much further.
    const float linearMid = Rms(Channel(*linear, 0, 10000, 12000));
    const float exponentialMid = Rms(Channel(*exponential, 0, 10000, 12000));
    EXPECT_NEAR(linearMid, 0.5f * full, 0.03f);
    EXPECT_LT(exponentialMid, 0.5f * linearMid);
}

TEST(ClipRecipe, PanGainNormalizeAndFilters) {
    ClipPtr left = Synth(R"({"channels": 2, "parts": [{"type": "noise", "duration": 0.2, "pan": -1}]})");
    EXPECT_GT(Rms(Channel(*left, 0)), 0.3f);
    // Exact zero is intended: a hard pan must leave nothing in the other channel, not even a faint
    // remainder.
    EXPECT_EQ(Rms(Channel(*left, 1)), 0.0f);

    ClipPtr quiet =
        Synth(R"({"gain": 0.25, "parts": [{"type": "tone", "frequency": 300, "duration": 0.2}]})");
    EXPECT_NEAR(quiet->Peak(), 0.25f, 0.01f);
    // The part's own gain of 0.1 is applied before normalising, so the final peak is 0.8 and not
    // 0.08.
    ClipPtr normalized =
        Synth(R"({"normalize": 0.8, "parts": [{"type": "tone", "frequency": 300, "duration": 0.2,
                                                                "gain": 0.1}]})");
    EXPECT_NEAR(normalized->Peak(), 0.8f, 1e-4f);
    ClipPtr loud = Synth(R"({"parts": [{"type": "tone", "frequency": 300, "duration": 0.2, "gain": 4}]})");
    EXPECT_EQ(loud->Peak(), 1.0f);  // clipped, never beyond full scale

    // A low-pass leaves slow changes only: the sample-to-sample steps shrink.
    const auto roughness = [](const AudioClip& clip) {
        double sum = 0.0;
        for (std::size_t i = 1; i < clip.frameCount(); ++i)
            sum += std::abs(clip.Sample(i, 0) - clip.Sample(i - 1, 0));
        // Dividing by the peak makes the measure independent of loudness, so a filter that merely
        // made the noise quieter would not count as smoother. The lower bound of 1e-6 prevents a
        // division by zero for a silent clip.
        return sum / static_cast<double>(clip.frameCount()) / std::max(clip.Peak(), 1e-6f);
    };
    ClipPtr white = Synth(R"({"parts": [{"type": "noise", "duration": 0.5}]})");
    ClipPtr muffled = Synth(R"({"parts": [{"type": "noise", "duration": 0.5, "lowpass": 300}]})");
    ClipPtr brown = Synth(R"({"parts": [{"type": "noise", "color": "brown", "duration": 0.5}]})");
    EXPECT_LT(roughness(*muffled), 0.3 * roughness(*white));
    EXPECT_LT(roughness(*brown), 0.3 * roughness(*white));
    // Removing the slow part of brown noise leaves its fast changes, which are large relative to
    // the smaller peak, so the roughness rises again.
    ClipPtr hiss =
        Synth(R"({"parts": [{"type": "noise", "color": "brown", "duration": 0.5, "highpass": 3000}]})");
    EXPECT_GT(roughness(*hiss), 3.0 * roughness(*brown));
}

TEST(ClipRecipe, NoiseDependsOnlyOnItsSeed) {
    ClipPtr a = Synth(R"({"parts": [{"type": "noise", "duration": 0.1, "seed": 7}]})");
    // The second clip is made after the first in the same process, so a generator that carried its
    // state from one call to the next would break the equality below.
    ClipPtr b = Synth(R"({"parts": [{"type": "noise", "duration": 0.1, "seed": 7}]})");
    ClipPtr c = Synth(R"({"parts": [{"type": "noise", "duration": 0.1, "seed": 8}]})");
    EXPECT_EQ(Channel(*a, 0), Channel(*b, 0));
    EXPECT_NE(Channel(*a, 0), Channel(*c, 0));
}

// `message` is the complete error text, so a change of wording in the synthesiser has to be
// repeated here.
struct ErrorCase {
    const char* recipe;
    const char* message;
};

TEST(ClipRecipe, BadRecipesNameTheFileAndField) {
    // Places in a recipe are written as a path with indexes from 0, so parts[0].parts[1] is the
    // second part inside the first. The frequency limit of 11025 is half the default sample rate.
    // The misspelt "duraton" is reported as a missing duration, so a required field is missed
    // before an unknown one is noticed. The last seed is 2^64 - 100, which would turn into -100 if
    // it were narrowed to a signed 64-bit number before the range check.
    const ErrorCase cases[] = {
        {R"([1, 2])", "test.json: recipe: expected an object, got [1,2]"},
        {R"({})", "test.json: parts: is required"},
        {R"({"parts": []})", "test.json: parts: expected a non-empty list of parts, got []"},
        {R"({"chanels": 2, "parts": [{"type": "silence", "duration": 1}]})",
         "test.json: chanels: unknown field"},
        {R"({"channels": 3, "parts": [{"type": "silence", "duration": 1}]})",
         "test.json: channels: 3 is outside 1 to 2"},
        {R"({"parts": [{"duration": 1}]})", "test.json: parts[0].type: is required"},
        {R"({"parts": [{"type": "chord", "duration": 1}]})",
         "test.json: parts[0].type: expected one of tone, noise, silence, sequence, mix, got \"chord\""},
        {R"({"parts": [{"type": "tone", "duration": 1}]})", "test.json: parts[0].frequency: is required"},
        {R"({"parts": [{"type": "tone", "frequency": 15000, "duration": 1}]})",
         "test.json: parts[0].frequency: 15000 is outside 1 to 11025"},
        {R"({"parts": [{"type": "tone", "frequency": 300, "duration": 1, "envelope": {"attack": "fast"}}]})",
         "test.json: parts[0].envelope.attack: expected a number, got \"fast\""},
        {R"({"parts": [{"type": "noise", "duration": 1, "seed": 1.5}]})",
         "test.json: parts[0].seed: expected a whole number, got 1.5"},
        {R"({"parts": [{"type": "mix", "parts": [{"type": "silence", "duration": 1},
                                                 {"type": "noise", "duraton": 1}]}]})",
         "test.json: parts[0].parts[1].duration: is required"},
        {R"({"parts": [{"type": "noise", "duration": 1, "durration": 2}]})",
         "test.json: parts[0].durration: unknown field"},
        {R"({"parts": [{"type": "noise", "duration": 1, "repeat": 100}]})",
         "test.json: parts[0]: the part would last 100.0 s; a recipe may last at most 60 s"},
        {R"({"parts": [{"type": "silence", "duration": 0}]})",
         "test.json: recipe: the clip would last 0 seconds"},
        {R"({"parts": [{"type": "noise", "duration": 1, "seed": 18446744073709551516}]})",
         "test.json: parts[0].seed: 18446744073709551516 is outside 0 to 2147483647"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            Synth(c.recipe);
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Parts nested within parts, the way "sequence" and "mix" hold them, `depth` deep around `inner`.
std::string Nested(int depth, const std::string& inner) {
    // `inner` must be the JSON of one whole part. Each pass wraps the text in one more sequence,
    // and the outermost parts list is not counted: a depth of 1 gives a recipe whose single part
    // is a sequence holding `inner`.
    std::string text = inner;
    for (int i = 0; i < depth; ++i) text = R"({"type": "sequence", "parts": [)" + text + "]}";
    return R"({"parts": [)" + text + "]}";
}

// Recipes whose cost has no bound: 20,000 nested sequences overflowed the parser's stack (a recipe
// file that deep is refused as JSON already), and 1,000 around a long silence took 4 GB; a mix of
// many long parts would take as much.
TEST(ClipRecipe, RecipesTooDeepOrTooCostlyAreRefused) {
    // Twelve parts of 59 s played together last only 59 s, within the 60 s limit on length, but
    // take 708 s of rendering. Only the limit on the total can refuse this recipe.
    std::string manyLong = R"({"parts": [{"type": "mix", "parts": [)";
    for (int i = 0; i < 12; ++i)
        manyLong += std::string(i ? "," : "") + R"({"type": "noise", "duration": 59})";
    manyLong += "]}]}";
    // Depth 9 is the first one past the limit, while depth 1000 shows that a far deeper recipe
    // gets the same refusal.
    const struct {
        std::string recipe;
        const char* message;
    } cases[] = {
        {Nested(9, R"({"type": "silence", "duration": 1})"), "sequences and mixes nest at most 8 deep"},
        {Nested(1000, R"({"type": "silence", "duration": 59})"), "sequences and mixes nest at most 8 deep"},
        {manyLong, "would render more than 600 s of sound in all"},
    };
    for (const auto& c : cases) {
        // The nested recipes run to many thousands of characters, so only their beginning goes
        // into a failure message.
        SCOPED_TRACE(c.recipe.substr(0, 60));
        try {
            SynthesizeClip(json::parse(c.recipe), "test", "test.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            // Only the start of the path is compared, as the refusal may name a part further down.
            EXPECT_THAT(error.what(), ::testing::StartsWith("test.json: parts[0]"));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
    // Eight levels are the deepest allowed, so this fixes the limit from the other side.
    EXPECT_NO_THROW(
        SynthesizeClip(json::parse(Nested(8, R"({"type": "silence", "duration": 1})")), "test", "t"));
}

// The sounds the game's scenes and templates refer to.
TEST(ClipRecipe, EveryGameSoundSynthesises) {
    // The environment variable takes precedence over the folder compiled into the test.
    const char* root = std::getenv("LONGSHOT_SOURCE_DIR");
    if (root == nullptr) root = LONGSHOT_AUDIO_SOURCE_DIR;
    const std::filesystem::path folder = std::filesystem::path(root) / "content/sounds";
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // Names are collected without their extension, so the list below can be looked up
        // directly.
        found.insert(name);
        ClipPtr clip = LoadClipFile(entry.path(), "sounds/" + name);
        EXPECT_EQ(clip->name(), "sounds/" + name);
        EXPECT_GE(clip->length(), 0.01f);
        EXPECT_LE(clip->length(), 20.0f);
        EXPECT_GT(clip->Peak(), 0.2f) << "too quiet to be heard beside the others";
    }
    // The loop above checks only files that exist and would pass with an empty folder. This list
    // catches a sound that was deleted or renamed.
    for (const char* needed :
         {"gun_shot",   "enemy_shot",   "bolt_start",    "bolt_end",    "reload_start", "reload_end",
          "shell_drop", "button_click", "typing",        "win_jingle",  "lose_sting",   "alarm_beep",
          "heartbeat",  "breath",       "bullet_impact", "body_hit",    "metal_hit",    "explosion",
          "scream",     "police_siren", "music_loop",    "ambient_city"}) {
        EXPECT_TRUE(found.count(needed)) << "content/sounds/" << needed << ".json is missing";
    }
}

}  // namespace
}  // namespace ls
