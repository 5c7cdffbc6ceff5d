// The impact sound plays one of its clips once on its first frame, and stays silent without clips.

#include "game/effects/impact_sound.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "game/effects/register_effects.h"

namespace game {
namespace {

// Checks what ImpactSound starts by reading a recording device. Clip builds a short clip in memory
// under a given name, and StartCount finds it by that name. Each test switches to the recording
// device before it adds the component, so no start can be missed.
ls::AssetRef<ls::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<ls::AudioClip>(name, 1, 8000, std::vector<int16_t>(800, 1000));
    return ls::AssetRef<ls::AudioClip>(clip, "sounds/" + name);
}

TEST(ImpactSound, PlaysOneOfItsClipsOnceOnItsFirstFrame) {
    ls::Application app;
    ls::RecordingDevice& heard = ls::UseRecordingAudio();
    RegisterEffectsTypes();
    auto* sound = ls::GameObject::Create("SoundHit")->AddComponent<ImpactSound>();
    ASSERT_NE(sound->GetComponent<ls::AudioSource>(), nullptr) << "adding it adds an audio source";
    // The clips are assigned after the component is added but before a frame runs, which is when
    // it picks one.
    sound->Sounds = {Clip("flesh"), Clip("bone")};
    EXPECT_TRUE(heard.Starts().empty());
    app.RunFrames(5);
    ASSERT_EQ(heard.Starts().size(), 1u);
    // Either clip may be chosen, so only the sum of both counts is fixed.
    EXPECT_EQ(heard.StartCount("flesh") + heard.StartCount("bone"), 1);
}

TEST(ImpactSound, StaysSilentWithoutClips) {
    ls::Application app;
    ls::RecordingDevice& heard = ls::UseRecordingAudio();
    ls::GameObject::Create("SoundHit")->AddComponent<ImpactSound>();
    app.RunFrames(5);
    EXPECT_TRUE(heard.Starts().empty());
}

}  // namespace
}  // namespace game
