/*
 * Checks how source and listener components turn calls, activation and frame updates into voices
 * on a device that records what it is told to play. Tests read that device in two ways: the list
 * of start, stop and finish events, and the live voices found by id. Sound time moves on as a test
 * runs frames, 60 to the second, so lengths are checked by counting frames against silent clips of
 * known length. The last test loads a source's fields from JSON with a real sound from the content
 * folder.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"

namespace ls {
namespace {

using Kind = AudioEvent::Kind;

// A silent clip of `seconds` at 1000 frames a second, named like a content asset.
AssetRef<AudioClip> Clip(const std::string& path, float seconds) {
    // At 1000 frames a second a length of 0.5 s becomes 500 zero samples, so the buffers stay
    // small and the length follows straight from the seconds.
    auto clip = std::make_shared<const AudioClip>(
        path, 1, 1000, std::vector<int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
    return AssetRef<AudioClip>(clip, path);
}

// Members are built in the order written, so the application exists before the recording device is
// put in use.
class AudioComponents : public ::testing::Test {
  protected:
    // A source on an inactive object, so that nothing plays until the test has set it up.
    AudioSource* MakeSource(const AssetRef<AudioClip>& clip, bool playOnEnable = false) {
        GameObject* object = GameObject::Create("Speaker");
        // The object is switched off before the component is added, so the source is first enabled
        // by the SetActive(true) below, when its clip and play-on-enable flag are already set.
        object->SetActive(false);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetPlayOnEnable(playOnEnable);
        object->SetActive(true);
        return source;
    }

    // Goes from the last start event to the voice's present state, so a test sees changes made
    // after the start. Gives null while nothing has started.
    const VoiceState* LastVoice() {
        const AudioEvent* start = device.LastStart();
        return start != nullptr ? device.Find(start->voice) : nullptr;
    }

    Application app;
    RecordingDevice& device = UseRecordingAudio();
    AssetRef<AudioClip> music = Clip("sounds/music_loop", 2.0f);
    AssetRef<AudioClip> shot = Clip("sounds/gun_shot", 0.5f);
    AssetRef<AudioClip> bolt = Clip("sounds/bolt_start", 0.3f);
};

TEST_F(AudioComponents, PlaysOnEachActivationAndStopsWhenDeactivated) {
    AudioSource* source = MakeSource(music, true);
    source->SetLoop(true);
    ASSERT_EQ(device.StartCount("sounds/music_loop"), 1);
    EXPECT_TRUE(source->isPlaying());

    // The pause screen's music switch turns the source's object off and on.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.events().back().kind, Kind::Stopped);
    source->gameObject().SetActive(true);
    EXPECT_EQ(device.StartCount("sounds/music_loop"), 2);
    EXPECT_TRUE(source->isPlaying());

    // Disabling the component must stop the sound just as deactivating its object does; a voice
    // count of 0 shows that the looping voice is gone and not merely held.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.voiceCount(), 0);

    AudioSource* click = MakeSource(shot, false);
    EXPECT_EQ(device.StartCount("sounds/gun_shot"), 0) << "play on enable switched off";
    click->gameObject().SetActive(false);
    click->gameObject().SetActive(true);
    EXPECT_EQ(device.StartCount("sounds/gun_shot"), 0);
}

// Covers three ways to be inactive: the source's own object, a parent, and the component itself.
// The event list must stay empty, so a sound that starts and is stopped at once would fail too.
TEST_F(AudioComponents, AnInactiveSourcePlaysNothing) {
    AudioSource* source = MakeSource(shot);
    source->gameObject().SetActive(false);
    source->Play();
    source->PlayOneShot(bolt);
    GameObject* parent = GameObject::Create("Parent");
    AudioSource* child = MakeSource(shot);
    // The child's own active flag stays on and only the parent's goes off, so Play has to respect
    // the state of the objects above the source as well.
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    child->Play();
    AudioSource* disabled = MakeSource(shot);
    disabled->SetEnabled(false);
    disabled->Play();
    EXPECT_TRUE(device.events().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponents, PlayRestartsTheClipAndLastsItsLengthInUnscaledTime) {
    AudioSource* source = MakeSource(shot);
    source->Play();
    // The id is copied before the second Play, because LastStart then refers to the new voice.
    const VoiceId first = device.LastStart()->voice;
    source->Play();
    EXPECT_FALSE(device.IsAlive(first));
    EXPECT_EQ(device.voiceCount(), 1);

    // The game pauses with time scale 0; sounds play out regardless (0.5 s at 60 frames a second).
    Time::SetTimeScale(0.0f);
    // 29 frames are 0.483 s, just short of the clip's 0.5 s, and two more make 0.517 s; the frame
    // of slack on either side keeps rounding from deciding the result.
    app.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    app.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.events().back().kind, Kind::Finished);

    AudioSource* empty = MakeSource({});
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

// A one-shot's volume is its own scale times the source's volume: 0.5 * 0.8 = 0.4 for the first,
// and 0.8 for the second, which leaves the scale at its default.
TEST_F(AudioComponents, OneShotsShareTheSourcesVolumePitchAndMute) {
    AudioSource* rifle = MakeSource(bolt);
    rifle->SetVolume(0.8f);
    rifle->SetPitch(0.5f);
    rifle->PlayOneShot(shot, 0.5f);
    rifle->PlayOneShot(shot);
    const std::vector<AudioEvent> starts = device.Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FLOAT_EQ(starts[0].params.volume, 0.4f);
    EXPECT_FLOAT_EQ(starts[0].params.pitch, 0.5f);
    EXPECT_FALSE(starts[0].params.loop);
    EXPECT_FLOAT_EQ(starts[1].params.volume, 0.8f);
    EXPECT_FALSE(rifle->isPlaying()) << "one-shots are not the source's clip";
    EXPECT_TRUE(rifle->isPlayingAnything());

    rifle->Play();
    const VoiceId clip = device.LastStart()->voice;
    EXPECT_EQ(device.voiceCount(), 3) << "the clip plays over the one-shots";

    // Live changes reach every sound of the source.
    rifle->SetPitch(1.0f);
    rifle->SetMute(true);
    for (const VoiceId voice : {starts[0].voice, starts[1].voice, clip}) {
        EXPECT_FLOAT_EQ(device.Find(voice)->params.pitch, 1.0f);
        EXPECT_FLOAT_EQ(device.Find(voice)->params.volume, 0.0f);
        EXPECT_TRUE(device.IsPlaying(voice)) << "muted sounds keep playing";
    }
    rifle->SetMute(false);
    // The one-shot returns to 0.4 and not to 0.8, so its own scale of 0.5 must outlive the mute.
    EXPECT_FLOAT_EQ(device.Find(starts[0].voice)->params.volume, 0.4f);
    EXPECT_FLOAT_EQ(device.Find(clip)->params.volume, 0.8f);
    rifle->SetVolume(0.0f);
    EXPECT_FLOAT_EQ(device.Find(starts[1].voice)->params.volume, 0.0f);

    rifle->Stop();
    EXPECT_EQ(device.voiceCount(), 0);
    EXPECT_FALSE(rifle->isPlayingAnything());
}

TEST_F(AudioComponents, PauseHoldsEverySoundWhereItIs) {
    AudioSource* source = MakeSource(shot);
    source->Play();
    source->PlayOneShot(bolt);
    // Six frames use up 0.1 s, leaving 0.4 s of the clip and 0.2 s of the one-shot. The 60 paused
    // frames would outlast both if time still counted. After UnPause 24 frames are enough for the
    // clip, and 25 leave one spare.
    app.RunFrames(6);
    source->Pause();
    EXPECT_FALSE(source->isPlayingAnything());
    app.RunFrames(60);
    EXPECT_EQ(device.voiceCount(), 2) << "paused sounds do not run out";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    app.RunFrames(25);
    EXPECT_FALSE(source->isPlayingAnything());
}

TEST_F(AudioComponents, SpatialSoundsFollowTheirObjectAndTheListenerItsOwn) {
    AudioSource* source = MakeSource(music);
    source->SetSpatial(true);
    source->SetDistances(2.0f, 80.0f);
    source->transform().SetPosition({3.0f, 0.0f, 4.0f});
    source->Play();
    const VoiceParams& start = device.LastStart()->params;
    EXPECT_TRUE(start.spatial);
    EXPECT_EQ(start.position, Vec3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(start.minDistance, 2.0f);
    EXPECT_FLOAT_EQ(start.maxDistance, 80.0f);
    source->transform().SetPosition({-1.0f, 2.0f, 0.0f});
    app.RunFrame();
    EXPECT_EQ(LastVoice()->params.position, Vec3(-1.0f, 2.0f, 0.0f));

    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<AudioListener>();
    camera->transform().SetPosition({0.0f, 1.5f, -10.0f});
    camera->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<AudioListener>();
    other->transform().SetPosition({5.0f, 0.0f, 0.0f});
    app.RunFrame();
    EXPECT_EQ(device.listener().position, Vec3(5.0f, 0.0f, 0.0f)) << "the listener enabled last";
    // Switching off the newer listener must hand the role back to the camera, which stayed enabled
    // throughout, and not leave the listener at the last place.
    other->SetActive(false);
    app.RunFrame();
    EXPECT_EQ(device.listener().position, Vec3(0.0f, 1.5f, -10.0f));
    EXPECT_NEAR(device.listener().forward.x, 1.0f, 1e-5f) << "a yaw of 90 faces +X";
    EXPECT_NEAR(device.listener().up.y, 1.0f, 1e-5f);

    AudioSource* flat = MakeSource(shot);
    flat->Play();
    EXPECT_FALSE(device.LastStart()->params.spatial);
}

// The looping clip would never end by itself and the 0.5 s one-shot cannot run out in a single
// frame, so both voices can only vanish because the object was destroyed.
TEST_F(AudioComponents, DestroyingTheObjectStopsItsSounds) {
    AudioSource* source = MakeSource(music);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(shot);
    Destroy(&source->gameObject());
    app.RunFrame();
    EXPECT_EQ(device.voiceCount(), 0);
    EXPECT_EQ(device.events().back().kind, Kind::Stopped);
}

TEST_F(AudioComponents, PlayClipAtPointNeedsNoObject) {
    const VoiceId voice = PlayClipAtPoint(shot, {0.0f, 0.0f, 0.0f}, 0.7f);
    ASSERT_TRUE(voice);
    const AudioEvent* start = device.LastStart("sounds/gun_shot");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->params.spatial);
    EXPECT_EQ(start->params.position, kVec3Zero);
    EXPECT_FLOAT_EQ(start->params.volume, 0.7f);
    EXPECT_FLOAT_EQ(start->params.pitch, 1.0f);
    EXPECT_FALSE(PlayClipAtPoint({}, kVec3Zero));
    app.RunFrames(31);
    EXPECT_FALSE(device.IsPlaying(voice));
}

// Loads fields the way scenes do, with assets from the repository's content folder.
class ContentLoading : public LoadContext, public AssetLoading {
  public:
    // The environment variable, when set, takes precedence over the source folder compiled in.
    ContentLoading() {
        const char* root = std::getenv("LONGSHOT_SOURCE_DIR");
        contentDir_ = std::filesystem::path(root != nullptr ? root : LONGSHOT_AUDIO_SOURCE_DIR) / "content";
    }
    GameObject* ResolveObject(std::string_view id) override {
        throw ContentError("no object " + std::string(id));
    }
    // Picks the loader by the wanted type and passes this object along, so the loader can read its
    // files through contentDir and ReadJson here.
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type) override {
        const AssetLoader* loader = FindAssetLoader(type);
        if (loader == nullptr) throw ContentError("no loader");
        return (*loader)(path, *this);
    }
    const std::filesystem::path& contentDir() const override { return contentDir_; }
    nlohmann::json ReadJson(const std::filesystem::path& relative) override {
        std::ifstream in(contentDir_ / relative);
        return nlohmann::json::parse(in);
    }
    LoadContext& references() override { return *this; }

  private:
    std::filesystem::path contentDir_;
};

TEST_F(AudioComponents, ContentNamesTheComponentsAndTheirClips) {
    RegisterAudioComponents();
    ASSERT_EQ(FindComponentType("AudioSource"), &TypeOf<AudioSource>());
    ASSERT_EQ(FindComponentType("AudioListener"), &TypeOf<AudioListener>());

    GameObject* object = GameObject::CreateDormant("Rifle");
    auto* source = static_cast<AudioSource*>(object->AddComponent(*FindComponentType("AudioSource")));
    ContentLoading loading;
    // The leading @ marks a content path and is not part of the clip's name. playOnEnable becomes
    // true here, yet the sound must wait for Wake, since the object is still dormant.
    TypeOf<AudioSource>().layout->Load(source,
                                       nlohmann::json::parse(R"({"clip": "@sounds/gun_shot", "volume": 0.6,
                                          "pitch": 1.2, "loop": true, "playOnEnable": true, "spatial": true})"),
                                       loading);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "sounds/gun_shot");
    EXPECT_GT(source->clip()->Peak(), 0.5f);
    EXPECT_TRUE(device.events().empty()) << "a dormant object plays nothing";
    object->Wake();
    const AudioEvent* start = device.LastStart("sounds/gun_shot");
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->params.volume, 0.6f);
    EXPECT_FLOAT_EQ(start->params.pitch, 1.2f);
    EXPECT_TRUE(start->params.loop);
    EXPECT_TRUE(start->params.spatial);

    try {
        TypeOf<AudioSource>().layout->Load(source, nlohmann::json::parse(R"({"clip": "@sounds/nope"})"),
                                           loading);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("content/sounds/nope: no sound recipe or file"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace ls
