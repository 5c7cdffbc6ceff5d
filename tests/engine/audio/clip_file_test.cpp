/*
 * Checks that sound files become clips with the right format, length and content, and that bad
 * files are refused with a message naming them. Each test has its own temporary folder, where the
 * fixture writes files with libsndfile or as plain text and LoadClipFile then reads them back. The
 * samples are judged by level and by counted zero crossings, since a lossy format does not return
 * them exactly.
 */
#include "engine/audio/clip_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_test_util.h"

namespace ls {
namespace {

using ::testing::StartsWith;

class ClipFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the test's name, so different tests running side by side do not share
        // files; clearing it first removes what an aborted run left behind.
        dir_ = std::filesystem::temp_directory_path() / ("longshot_audio_" + std::string(info->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes a sine of `frequency` Hz (left channel; the right one, if any, is silent) with libsndfile.
    std::filesystem::path WriteSound(const std::string& file, int format, int channels, int rate, int frames,
                                     float frequency) const {
        const std::filesystem::path path = dir_ / file;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* sound = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(sound, nullptr) << sf_strerror(nullptr);
        // Samples are interleaved, frames * channels in all and zero to begin with; the loop fills
        // channel 0 only, at index f * channels, so the others stay silent.
        std::vector<float> samples(static_cast<std::size_t>(frames * channels), 0.0f);
        for (int f = 0; f < frames; ++f) {
            samples[static_cast<std::size_t>(f * channels)] =
                0.5f * std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(f) /
                                static_cast<float>(rate));
        }
        // The count is in frames, not samples, and may be 0, as for the empty file below. sf_close
        // then completes the file, so it must come before a test loads it.
        sf_writef_float(sound, samples.data(), frames);
        sf_close(sound);
        return path;
    }

    std::filesystem::path WriteText(const std::string& file, const std::string& text) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller loads it.
        std::ofstream(dir_ / file, std::ios::binary) << text;
        return dir_ / file;
    }

    std::filesystem::path dir_;
};

struct DecodeCase {
    const char* file;
    int format;
    int channels;
    SampleFormat expected;
};

TEST_F(ClipFile, DecodesWavAndOggWrittenWithLibsndfile) {
    // 16-bit files are expected to stay Int16, while 24-bit and Vorbis ones become Float32.
    const DecodeCase cases[] = {
        {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, SampleFormat::Int16},
        {"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, SampleFormat::Int16},
        {"mono24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, SampleFormat::Float32},
        {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, SampleFormat::Float32},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = WriteSound(c.file, c.format, c.channels, 22050, 11025, 441.0f);
        ClipPtr clip = LoadClipFile(path, "sounds/test");
        EXPECT_EQ(clip->name(), "sounds/test");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->frameCount(), 11025u);
        EXPECT_EQ(clip->format(), c.expected);
        EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
        const std::vector<float> left = test::Channel(*clip, 0);
        // A sine's RMS is its peak times 0.7071, here about 0.354, and 441 Hz for 0.5 s gives
        // 220.5 cycles, hence 220 crossings with a little slack.
        EXPECT_NEAR(test::Rms(left), 0.5f * 0.7071f, 0.02f);
        EXPECT_NEAR(test::RisingCrossings(left), 220, 2);
        if (c.channels == 2) {
            EXPECT_LT(test::Rms(test::Channel(*clip, 1)), 0.01f);
        }
    }
}

TEST_F(ClipFile, RecipeFilesAreSynthesised) {
    const auto path =
        WriteText("beep.json", R"({"parts": [{"type": "tone", "frequency": 880, "duration": 0.1}]})");
    ClipPtr clip = LoadClipFile(path, "sounds/beep");
    EXPECT_EQ(clip->name(), "sounds/beep");
    // 0.1 s at the recipe default of 22050 frames a second.
    EXPECT_EQ(clip->frameCount(), 2205u);
}

TEST_F(ClipFile, BadFilesGiveAMessageNamingTheFile) {
    const std::string missing = (dir_ / "missing.wav").string();
    const std::string garbage = WriteText("garbage.wav", "this is not a sound").string();
    const std::string empty =
        WriteSound("empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0, 440).string();
    const std::string surround =
        WriteSound("surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 22050, 100, 440).string();
    const std::string broken = WriteText("broken.json", R"({"parts": [)").string();
    const std::string badField =
        WriteText("field.json", R"({"parts": [{"type": "tone", "duration": 1}]})").string();
    const std::pair<std::string, std::string> cases[] = {
        {missing, missing + ": cannot be opened"},
        {garbage, garbage + ": not a sound file that can be decoded"},
        {empty, empty + ": holds no sound"},
        {surround, surround + ": has 6 channels; only mono and stereo sounds are supported"},
        {broken, broken + ": not JSON (line 1, column 12"},
        {badField, badField + ": parts[0].frequency: is required"},
    };
    // Messages are compared by their start, since more detail may follow, as after the JSON
    // position. The broken text is 11 characters long, so its error is at column 12, one past the
    // end.
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        try {
            LoadClipFile(path, "sounds/x");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), StartsWith(message));
        }
    }
}

}  // namespace
}  // namespace ls
