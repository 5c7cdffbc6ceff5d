// The police shoot-out: the officer's own shots drain his bar in single precision until the 26th
// kills him; the thug's shots only show and sound, and not once he is dead.

#include "game/combat/enemy_shoot.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "game/combat/damage_manager.h"
#include "game/combat/register_combat.h"

namespace game {
namespace {

// Members are initialised in declaration order, so the application exists before
// UseRecordingAudio() runs and before the constructor body registers types and creates the flash
// template. Keep `app` first: it is then also destroyed last, after the asset references that the
// shooters share.
struct ShootOut {
    ShootOut() : recording(ls::UseRecordingAudio()) {
        RegisterCombatTypes();
        flash = ls::AssetRef<ls::Template>(
            std::make_shared<ls::Template>(ls::GameObject::CreateDormant("Flash")), "templates/flash");
        shot = ls::AssetRef<ls::AudioClip>(
            std::make_shared<ls::AudioClip>("shot", 1, 8000, std::vector<int16_t>(80, 1000)), "sounds/shot");
    }
    // Builds the shooter while its object is inactive, so that the kind of character, the effects
    // and the handles are all set before the activation at the end.
    EnemyShoot* Shooter(const char* name, bool police) {
        auto* o = ls::GameObject::Create(name);
        o->SetActive(false);
        auto* life = o->AddComponent<DamageManager>();
        life->npcType = police ? NPCType::Police : NPCType::Enemy;
        auto* shooter = o->AddComponent<EnemyShoot>();
        shooter->isPolice = police;
        shooter->ShootFX = flash;
        shooter->MuzzlePoint = ls::Handle<ls::GameObject>(ls::GameObject::Create("Muzzle", &o->transform()));
        shooter->SoundShoot = shot;
        auto* audio = o->AddComponent<ls::AudioSource>();
        // The source must not play by itself on activation, since the tests take each recorded
        // start of the clip for a shot.
        audio->SetPlayOnEnable(false);
        shooter->Audio = ls::Handle<ls::AudioSource>(audio);
        if (police) {
            // Only an officer gets a bar. For a thug `bar` stays null, so a test with a thug must
            // not read it.
            bar = ls::GameObject::Create("PoliceHealth")->AddComponent<ls::Slider>();
            shooter->myHealth = ls::Handle<ls::Slider>(bar);
        }
        o->SetActive(true);
        return shooter;
    }
    int Flashes() const {
        int n = 0;
        // A flash counts only while it stands at the scene root and is not yet marked for
        // destruction. The dormant template is not among the roots, otherwise the thug test could
        // not end with a count of 0.
        for (ls::GameObject* root : app.SceneRoots()) n += root->name() == "Flash" && !root->pendingDestroy();
        return n;
    }
    /// Game times at which the shot sounded.
    std::vector<float> ShotTimes() const {
        std::vector<float> times;
        for (const ls::AudioEvent& e : recording.Starts())
            if (e.clip == "shot") times.push_back(e.time);
        return times;
    }

    ls::Application app;
    ls::RecordingDevice& recording;
    ls::AssetRef<ls::Template> flash;
    ls::AssetRef<ls::AudioClip> shot;
    ls::Slider* bar = nullptr;
};

TEST(EnemyShoot, OfficersTwentySixthOwnShotEmptiesHisBarAndKillsHim) {
    ShootOut world;
    EnemyShoot* officer = world.Shooter("Officer", true);
    world.app.RunFrame();
    ASSERT_EQ(world.bar->maxValue(), 5.0f);
    ASSERT_EQ(world.bar->value(), 5.0f);
    auto* life = officer->GetComponent<DamageManager>();

    // The shots are called directly, with no frame between them, so no timed shot joins in and no
    // flash expires before the count of 26 below. In exact arithmetic 25 steps of 0.2 would empty
    // the bar of 5; in floats a tiny rest under 1e-6 remains, and his health is still untouched.
    for (int shot = 1; shot <= 25; ++shot) officer->PoliceShoot();
    EXPECT_GT(world.bar->value(), 0.0f) << "25 single-precision steps of 0.2 leave a remainder";
    EXPECT_LT(world.bar->value(), 1e-6f);
    EXPECT_EQ(life->hp, 100);
    // The 26th step is larger than the rest, yet the bar reads exactly 0 and not below. Only now
    // does the damage reach his health.
    officer->PoliceShoot();
    EXPECT_EQ(world.bar->value(), 0.0f);
    EXPECT_LE(life->hp, 0) << "killed by his own 100";
    EXPECT_EQ(world.Flashes(), 26);
}

TEST(EnemyShoot, OfficersRepeatedShotsKillHimBetweenThirteenAndAHalfAndTwentySixSeconds) {
    ShootOut world;
    EnemyShoot* officer = world.Shooter("Officer", true);
    // The loop below ends at his death or, should he survive, at 30 s, later than the latest death
    // at 26 s, so a failure cannot hang the test.
    auto* life = officer->GetComponent<DamageManager>();
    while (life->hp > 0 && ls::Time::GameTime() < 30) world.app.RunFrame();
    const std::vector<float> shots = world.ShotTimes();
    ASSERT_EQ(shots.size(), 26u);
    EXPECT_NEAR(shots.front(), 1.0f, 0.035f);
    const float interval = shots[1] - shots[0];
    EXPECT_GE(interval, 0.5f - 0.035f);
    EXPECT_LE(interval, 1.0f + 0.035f);
    // The first shot comes at 1 s and 25 intervals follow, each between 0.5 and 1 s: 1 + 25 * 0.5
    // = 13.5 and 1 + 25 * 1 = 26. The slack of 0.035 s is about two frames of 1/60 s.
    EXPECT_GE(shots.back(), 13.5f - 0.035f);
    EXPECT_LE(shots.back(), 26.0f + 0.035f);
}

TEST(EnemyShoot, ThugShootsFromOneAndAHalfSecondsAndStopsWhenDeadOrSwitchedOff) {
    ShootOut world;
    EnemyShoot* thug = world.Shooter("Thug", false);
    while (ls::Time::GameTime() < 6) world.app.RunFrame();
    const std::vector<float> shots = world.ShotTimes();
    // Even with the longest interval of 2 s, shots fall at 1.5, 3.5 and 5.5 s, so 6 s are enough
    // for three.
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[0], 1.5f, 0.035f);
    const float interval = shots[1] - shots[0];
    EXPECT_GE(interval, 1.0f - 0.035f);
    EXPECT_LE(interval, 2.0f + 0.035f);
    EXPECT_NEAR(shots[2] - shots[1], interval, 0.035f) << "one interval, drawn once";

    thug->GetComponent<DamageManager>()->isDead = true;
    // Drops the shots of the first 6 s, so that an empty list afterwards means silence since his
    // death.
    world.recording.ClearEvents();
    while (ls::Time::GameTime() < 9) world.app.RunFrame();
    EXPECT_TRUE(world.ShotTimes().empty());
    // A flash from a shot just before 6 s would last until about 8 s, so none is left at 9 s.
    EXPECT_EQ(world.Flashes(), 0) << "the last flashes are gone after their 2 s";

    // He is alive again before the object is switched off and on, so the silence that follows
    // comes from the deactivation and not from the dead flag.
    thug->GetComponent<DamageManager>()->isDead = false;
    thug->gameObject().SetActive(false);
    thug->gameObject().SetActive(true);
    while (ls::Time::GameTime() < 12) world.app.RunFrame();
    EXPECT_TRUE(world.ShotTimes().empty()) << "deactivation ended the exchange for good";
}

}  // namespace
}  // namespace game
