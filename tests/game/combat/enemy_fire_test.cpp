// Gunmen shooting at the player on real physics, and the player's health running out.

#include "game/combat/enemy_fire.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "game/combat/damage_manager.h"
#include "game/combat/player_health.h"
#include "game/combat/register_combat.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game {
namespace {

// The player's box 10 m in front of a gunman who shoots every 2 s for 25.
struct FireWorld {
    // The order counts: the types are registered first, and the player exists before the gunman is
    // given a handle to him. 1000 points let him outlive the tests, whose hits cost 25 each.
    FireWorld() {
        RegisterCombatTypes();
        player = ls::GameObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(ls::Vec3(0, 1, 10));
        player->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(1, 2, 1));
        health = player->AddComponent<PlayerHealth>();
        health->health = 1000;

        gunman = ls::GameObject::Create("Gunman");
        gunman->transform().SetPosition(ls::Vec3(0, 1, 0));
        life = gunman->AddComponent<DamageManager>();
        fire = gunman->AddComponent<EnemyFire>();
        fire->player = ls::Handle<ls::GameObject>(player);
        fire->timeToShoot = 2;
        fire->damage = 25;
    }
    /// Game times of the frames in which the player lost health, over `seconds` of frames.
    std::vector<float> HitsOver(float seconds) {
        std::vector<float> hits;
        // The half rounds to the nearest frame before the cast cuts off the fraction: 2/60 s gives
        // 2 frames and 6.5 s gives 390, at an assumed 60 frames a second.
        const long frames = static_cast<long>(seconds * 60.0f + 0.5f);
        for (long i = 0; i < frames; ++i) {
            // Health is compared once around each frame, so two hits within one frame would appear
            // as a single entry.
            const float before = health->health;
            app.RunFrame();
            if (health->health < before) hits.push_back(ls::Time::GameTime());
        }
        return hits;
    }

    // Declared first, so the application exists before the constructor body creates objects and is
    // destroyed after the other members.
    ls::Application app;
    ls::GameObject* player = nullptr;
    PlayerHealth* health = nullptr;
    ls::GameObject* gunman = nullptr;
    DamageManager* life = nullptr;
    EnemyFire* fire = nullptr;
};

TEST(EnemyFire, FirstShotAfterTheIntervalOfStepsThenOneEveryIntervalWhileAlive) {
    FireWorld world;
    // Shots fall at about 2.02, 4.04 and 6.06 s and a fourth would come at 8.08, so 6.5 s holds
    // exactly three.
    const std::vector<float> hits = world.HitsOver(6.5f);
    ASSERT_EQ(hits.size(), 3u);
    // A hundred steps of 0.02 taken from 2 in single precision leave a sliver above 0: the shot comes
    // at the 101st step, 2.02 s into each interval, in the frame that holds that step.
    for (int i = 0; i < 3; ++i) {
        const float step = 2.02f * static_cast<float>(i + 1);
        EXPECT_GE(hits[i], step - 1e-4f) << "shot " << i;
        EXPECT_LT(hits[i], step + 1.0f / 60.0f) << "shot " << i;
    }
    EXPECT_EQ(world.health->health, 1000 - 3 * 25);

    // The flag alone silences him; his hit points are untouched.
    world.life->isDead = true;
    EXPECT_TRUE(world.HitsOver(5).empty()) << "a dead gunman does not shoot";
}

TEST(EnemyFire, ACountdownHeldBelowZeroFiresOnTheFirstStepHeMayAgain) {
    FireWorld world;
    world.app.RunFrame();
    // Five seconds would hold two shots, so their absence shows the stop. The countdown runs on
    // below zero meanwhile, and setting isFiring again does not refill it.
    world.fire->StopFire();
    EXPECT_TRUE(world.HitsOver(5).empty());
    world.fire->isFiring = true;
    // Not every frame of 1/60 s holds a step of 0.02 s; two frames hold one.
    EXPECT_EQ(world.HitsOver(2.0f / 60.0f).size(), 1u) << "fires at the very next step";
}

TEST(EnemyFire, TurnsToThePlayerAndLosesAShotThatMeetsAnythingElse) {
    FireWorld world;
    // Moved from ahead of the gunman to his side, at +X. One frame is enough for him to turn
    // there, to within about 0.8 degrees for a dot product of 0.9999.
    world.player->transform().SetPosition(ls::Vec3(10, 1, 0));
    world.app.RunFrame();
    EXPECT_GT(ls::Dot(world.gunman->transform().forward(), ls::Vec3(1, 0, 0)), 0.9999f);

    auto* wall = ls::GameObject::Create("Wall");
    // Halfway along the line of fire. The 4.5 s hold two shots, near 2 and 4 s, and both are lost
    // on the wall.
    wall->transform().SetPosition(ls::Vec3(5, 1, 0));
    wall->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.2f, 3, 3));
    EXPECT_TRUE(world.HitsOver(4.5f).empty());
}

class PlayerHealthTest : public test::GameplayFixture {
  protected:
    PlayerHealthTest() {
        RegisterCombatTypes();
        StartLevel(1, 2, false, 0, 59);
        gsm->OkButton();
        bar = ls::GameObject::Create("HealthBar")->AddComponent<ls::Slider>();
        barHolder = Screen();
        blood = Screen();
        auto* body = ls::GameObject::Create("PlayerBody");
        // Kept inactive while the fields are filled in, so that PlayerHealth starts with its
        // health and its bar already set. Activating it and running one frame then brings the bar
        // to 100 of 100.
        body->SetActive(false);
        health = body->AddComponent<PlayerHealth>();
        health->health = 100;
        health->healthBar = ls::Handle<ls::Slider>(bar);
        health->healthParrent = ls::Handle<ls::GameObject>(barHolder);
        health->blood = ls::Handle<ls::GameObject>(blood);
        body->SetActive(true);
        app.RunFrame();
    }
    ls::Slider* bar = nullptr;
    ls::GameObject* barHolder = nullptr;
    ls::GameObject* blood = nullptr;
    PlayerHealth* health = nullptr;
};

TEST_F(PlayerHealthTest, FourthHitOfTwentyFiveKillsWithItsMessageAndFailsTwoSecondsLater) {
    EXPECT_TRUE(barHolder->activeSelf());
    EXPECT_EQ(bar->maxValue(), 100);
    EXPECT_EQ(bar->value(), 100);

    // No frame runs between the hits or before the check, so the bar must follow each hit at once:
    // 100, 75, 50, 25.
    for (int i = 0; i < 3; ++i) health->TakeDamage(25);
    EXPECT_EQ(bar->value(), 25);
    EXPECT_TRUE(blood->activeSelf());
    RunSeconds(1);
    EXPECT_TRUE(health->gameObject().activeSelf()) << "still alive at 25";

    health->TakeDamage(25);
    // The death takes effect in this frame: the body and the gameplay screen go and the message
    // appears, while the fail screen is still to come.
    app.RunFrame();
    EXPECT_FALSE(health->gameObject().activeSelf());
    EXPECT_EQ(gsm->killingInfoText->text, "You Died!");
    EXPECT_FALSE(gsm->gameplayScreen->activeSelf());
    // 1.9 s and then 0.2 s bracket the two-second delay before the fail screen.
    RunSeconds(1.9f);
    EXPECT_FALSE(gsm->levelFailScreen->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf());
}

}  // namespace
}  // namespace game
