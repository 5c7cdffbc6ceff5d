// Hit points, the death in the next frame, headshot flags, the death of each kind of target and what it
// does to the level, ragdolls that take the bullet's impulse on the bone that was hit, and barrels.

#include "game/combat/damage_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/paths/path.h"
#include "engine/paths/path_mover.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/run_when_bullet_fire.h"
#include "game/player/action_camera.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::test {
namespace {

using P = PlayerPrefsManager;

// Tests here call ApplyDamage or Dead directly when only the outcome matters and fire real bullets
// when the hit zones matter. Characters are made before Play, because they start and register in
// its first frame.
class DamageManagerTest : public CombatFixture {};

TEST_F(DamageManagerTest, AHitTakesItsDamageAndReportsTheKillFromZeroDown) {
    struct Case {
        int32_t hp, damage;
        bool killed;
        int32_t hpAfter;
    };
    // The remainder is not clamped: 100 - 99 leaves 1 and no kill, 100 - 100 leaves 0 and a kill,
    // and 30 - 50 leaves -20, also a kill.
    for (const Case& c : {Case{100, 99, false, 1}, Case{100, 100, true, 0}, Case{30, 50, true, -20}}) {
        // No frame runs in this test, so only the bookkeeping of ApplyDamage is seen, never the
        // death that follows from it.
        auto* target = ls::GameObject::Create("Target")->AddComponent<DamageManager>();
        auto* zone = ls::GameObject::Create("Zone");
        target->hp = c.hp;
        EXPECT_EQ(target->ApplyDamage(c.damage, ls::Vec3(0, 0, 5), zone, 12.0f, 3), c.killed) << c.damage;
        EXPECT_EQ(target->hp, c.hpAfter);
        // The details of the hit are recorded for the blow that does not kill as well as for those
        // that do.
        EXPECT_EQ(target->deadsuffix, 3);
        EXPECT_EQ(target->hitobject.Get(), zone);
        EXPECT_FLOAT_EQ(target->distancedamage, 12.0f);
        EXPECT_EQ(target->hitvelocity, ls::Vec3(0, 0, 5));
    }
}

TEST_F(DamageManagerTest, AHitOnAThingAtZeroRecordsNothingAndTheShortFormKeepsTheSuffix) {
    auto* target = ls::GameObject::Create("Target")->AddComponent<DamageManager>();
    auto* first = ls::GameObject::Create("First");
    EXPECT_FALSE(target->ApplyDamage(40, ls::Vec3(1, 0, 0), first, 5.0f, 2));
    // The form without a suffix still updates the object and the distance, now 6, but leaves the 2
    // of the hit before. Together the hits take 80 of the default 100, so neither kills.
    EXPECT_FALSE(target->ApplyDamage(40, ls::Vec3(0, 1, 0), first, 6.0f));
    EXPECT_EQ(target->deadsuffix, 2);

    target->hp = 0;
    // A target already at zero answers true, yet its points stay at 0 and not -40, and the late
    // hit's object, distance and suffix are dropped. The death therefore keeps the details of the
    // earlier blow.
    EXPECT_TRUE(target->ApplyDamage(40, ls::Vec3(0, 0, 9), ls::GameObject::Create("Late"), 99.0f, 7));
    EXPECT_EQ(target->hp, 0);
    EXPECT_EQ(target->deadsuffix, 2);
    EXPECT_EQ(target->hitobject.Get(), first);
    EXPECT_FLOAT_EQ(target->distancedamage, 6.0f);
}

TEST_F(DamageManagerTest, AnEnemyDiesInItsNextFrameAndTheLastKillWinsTheLevelFourSecondsLater) {
    Character gunman = MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(0, 0, 30));
    gunman.damage->deathType = DamageManager::DeathType::Ragdoll;
    Play();
    // The gunman joined the registry in the frames that Play ran, so he must exist before it.
    ASSERT_EQ(registry->currentEnemies.size(), 1u);
    for (const bool action : {false, true}) {
        gunman.damage->haveAction = action;
        EXPECT_EQ(gunman.head->ActionAllowed(), action) << "a zone goes by its character's haveAction";
    }

    // The hit only lowers the points. Being dead and leaving the registry wait for his next frame,
    // so code that runs right after a lethal hit still finds him registered.
    EXPECT_TRUE(gunman.damage->ApplyDamage(100, ls::kVec3Zero, &gunman.head->gameObject(), 30.0f, 0));
    EXPECT_FALSE(gunman.damage->isDead);
    EXPECT_EQ(registry->currentEnemies.size(), 1u);

    app.RunFrame();
    EXPECT_TRUE(gunman.damage->isDead);
    EXPECT_TRUE(registry->currentEnemies.empty());
    EXPECT_EQ(P::GetEnemyKilled(), 1);
    // No ragdoll templates: the living body still goes, inactive at once and destroyed after a second.
    EXPECT_FALSE(gunman.root->activeSelf());
    // Held as a handle because the object is destroyed while the test goes on; the raw pointer in
    // gunman must not be used after that.
    const ls::Handle<ls::GameObject> body(gunman.root);
    RunSeconds(1.1f);
    EXPECT_FALSE(body);
    // 1.1 and 2.5 make 3.6 s since the death, before the win is due; the next half second reaches
    // 4.1 s and passes the four-second mark.
    RunSeconds(2.5f);
    EXPECT_EQ(Count("level_complete"), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(Count("level_complete"), 1);
    EXPECT_TRUE(gsm->levelCompletedScreen->activeSelf());
}

TEST_F(DamageManagerTest, TheHeadshotFlagFollowsTheLastBodyHit) {
    // A lethal headshot: 5 x 10 on 50 hit points.
    Character lethal = MakeCharacter("Lethal", NPCType::Enemy, ls::Vec3(-3, 0, 20));
    lethal.damage->hp = 50;
    // A headshot that leaves 50, then a body hit of 50.
    Character survivor = MakeCharacter("Survivor", NPCType::Enemy, ls::Vec3(3, 0, 20));
    Play();

    // Each muzzle shares x and height with its target's head, so the two bullets fly parallel and
    // cannot meet the other man.
    Fire(ls::Vec3(-3, 1.7f, 0), ls::Vec3(-3, 1.7f, 20));
    Fire(ls::Vec3(3, 1.7f, 0), ls::Vec3(3, 1.7f, 20));
    // Four frames at 30 a second are about 0.13 s: time for the bullet to cover 20 m and for the
    // death, which comes a frame after the hit.
    app.RunFrames(4);
    EXPECT_TRUE(lethal.damage->isDead);
    EXPECT_TRUE(lethal.damage->isHeadShot);
    // 100 - 5 x 10 leaves 50, and the flag is set although the shot did not kill.
    EXPECT_EQ(survivor.damage->hp, 50);
    EXPECT_TRUE(survivor.damage->isHeadShot);

    // Damage is set before the bullet's first frame. It flies at 1.2, through the spine box that
    // spans 1.0 to 1.4 and below the head box that starts at 1.5; with a multiplier of 1 it takes
    // exactly the remaining 50.
    Fire(ls::Vec3(3, 1.2f, 0), ls::Vec3(3, 1.2f, 20))->Damage = 50;
    app.RunFrames(4);
    EXPECT_TRUE(survivor.damage->isDead);
    EXPECT_FALSE(survivor.damage->isHeadShot);
    // 1 is the suffix MakeCharacter gives the spine, so the later hit has replaced the head's 0.
    EXPECT_EQ(survivor.damage->deadsuffix, 1);
    // Headshots are counted by hit and not by kill: the survivor's counts although a body shot
    // finished him.
    EXPECT_EQ(P::GetHeadshot(), 2);
}

struct InnocentCase {
    NPCType type;
    const char* message;
};

// GoogleTest finds this by its name and argument type and prints the message for a failing case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const InnocentCase& c, std::ostream* out) { *out << c.message; }

// WithParamInterface adds the parameter to the ordinary combat fixture, so the cases share its
// level and helpers.
class InnocentDeathTest : public CombatFixture, public ::testing::WithParamInterface<InnocentCase> {};

TEST_P(InnocentDeathTest, FailsTheLevelThreeSecondsLaterWithItsMessage) {
    ls::LogCapture log;
    Character victim = MakeCharacter("Victim", GetParam().type, ls::Vec3(0, 0, 20));
    auto* vest = ls::GameObject::Create("VestBlast");
    // Starts inactive and is given to every kind of victim, so the check below also shows that a
    // civilian's or a policeman's death leaves it off.
    vest->SetActive(false);
    victim.damage->bombParticles = ls::Handle<ls::GameObject>(vest);
    Play();

    victim.damage->ApplyDamage(100, ls::kVec3Zero, &victim.spine->gameObject(), 20.0f, 1);
    app.RunFrame();
    EXPECT_EQ(gsm->killingInfoText->text, GetParam().message);
    // An innocent's death does not set isDead, unlike an enemy's, so that flag alone cannot tell
    // whether such a victim has died.
    EXPECT_FALSE(victim.damage->isDead);
    EXPECT_EQ(vest->activeSelf(), GetParam().type == NPCType::bombBag);
    // Looks for the exact text as a whole line of the log, which has been captured since before
    // the level started.
    const bool policeLine = std::find(log.lines.begin(), log.lines.end(), "Police Killed") != log.lines.end();
    EXPECT_EQ(policeLine, GetParam().type == NPCType::Police);
    // 2.9 s and then 0.2 s bracket the three-second delay, so the fail event must fall between
    // them.
    RunSeconds(2.9f);
    EXPECT_EQ(Count("level_fail"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Count("level_fail"), 1);
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, InnocentDeathTest,
                         ::testing::Values(InnocentCase{NPCType::Civilian, "AN INNOCENT HAS BEEN KILLED!"},
                                           InnocentCase{NPCType::Police, "A Policeman has been killed!"},
                                           InnocentCase{NPCType::bombBag, "Dont shoot on the vest"}),
                         [](const ::testing::TestParamInfo<InnocentCase>& info) {
                             // Names come from the type because GoogleTest wants them unique and
                             // made of letters and digits, while the messages hold spaces. Any
                             // other kind ends up as BombBag, so a further case needs a branch of
                             // its own.
                             return std::string(info.param.type == NPCType::Civilian ? "Civilian"
                                                : info.param.type == NPCType::Police ? "Police"
                                                                                     : "BombBag");
                         });

// A boat that only paused would set off again at the next shot, through its reaction to shots.
TEST_F(DamageManagerTest, AnInnocentsDeathStopsTheBoatsForGood) {
    auto* route = ls::GameObject::Create("Route")->AddComponent<ls::Path>();
    // The route is 360 m long, so a boat that stands still after one frame has been stopped and
    // has not simply arrived.
    route->points = {ls::Vec3(0, 0, 40), ls::Vec3(0, 0, 400)};
    auto* boat = ls::GameObject::Create("Boat");
    boat->SetTag("Boat");
    auto* mover = boat->AddComponent<ls::PathMover>();
    mover->path = ls::Handle<ls::Path>(route);
    auto* reaction = boat->AddComponent<RunWhenBulletFire>();
    reaction->spline = ls::Handle<ls::PathMover>(mover);
    Character victim = MakeCharacter("Victim", NPCType::Civilian, ls::Vec3(0, 0, 20));
    Play();
    mover->StartMove();

    victim.damage->ApplyDamage(100, ls::kVec3Zero, &victim.spine->gameObject(), 20.0f, 1);
    app.RunFrame();
    EXPECT_FALSE(mover->isMoving());
    // Stopping is not enough: the mover and the reaction are both disabled as well, so neither can
    // start the boat again.
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(reaction->enabled()) << "a later shot leaves it where it stopped";
}

TEST_F(DamageManagerTest, ABlastKillsWithoutTouchingHitPointsAndACivilianInItFailsTheLevel) {
    // With a radius of 3 the blast reaches the civilian 2 m away and leaves out the one at 8 m.
    DamageManager* barrel = MakeBarrel("Barrel", ls::Vec3(0, 0.5f, 20), 3.0f);
    Character civilian = MakeCharacter("Civilian", NPCType::Civilian, ls::Vec3(2, 0, 20));
    Character faraway = MakeCharacter("Faraway", NPCType::Civilian, ls::Vec3(8, 0, 20));
    Play();

    barrel->ApplyDamage(100, ls::kVec3Zero, &barrel->gameObject(), 20.0f, 1);
    app.RunFrame();
    EXPECT_FALSE(barrel->GetComponent<Barrel>()->barrel->activeSelf());
    EXPECT_TRUE(barrel->GetComponent<Barrel>()->explosion->activeSelf());
    EXPECT_TRUE(civilian.damage->deadAnimation);
    // A blast marks its victim through deadAnimation and leaves the points at 100, so hit points
    // do not tell who is alive.
    EXPECT_EQ(civilian.damage->hp, 100);
    EXPECT_FALSE(faraway.damage->deadAnimation);
    EXPECT_EQ(gsm->killingInfoText->text, "AN INNOCENT HAS BEEN KILLED!");
    RunSeconds(3.1f);
    EXPECT_EQ(Count("level_fail"), 1);
}

TEST_F(DamageManagerTest, ABarrelSetsOffTheBarrelsInItsRange) {
    // The gunman stands 5 m from the first barrel, outside its radius of 3, but 2.5 m from the
    // second. Only the chain can kill him: 0 to 2.5, then 2.5 to 5.
    DamageManager* first = MakeBarrel("First", ls::Vec3(0, 0.5f, 20), 3.0f);
    DamageManager* second = MakeBarrel("Second", ls::Vec3(2.5f, 0.5f, 20), 3.0f);
    Character gunman = MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(5, 0, 20));
    Character other = MakeCharacter("Other", NPCType::Enemy, ls::Vec3(-30, 0, 20));
    Play();

    // A hit of 10 leaves the barrel at 90 and nothing happens, even with no hit object given.
    first->ApplyDamage(10, ls::kVec3Zero, nullptr, 0.0f, 1);
    app.RunFrame();
    EXPECT_FALSE(first->deadAnimation);
    // Written directly, without ApplyDamage: the barrel goes off because its frame finds the
    // points at zero. That same frame carries the chain through to the gunman.
    first->hp = 0;
    app.RunFrame();
    EXPECT_TRUE(second->deadAnimation);
    EXPECT_TRUE(second->GetComponent<Barrel>()->explosion->activeSelf());
    EXPECT_TRUE(gunman.damage->isDead);
    EXPECT_EQ(registry->currentEnemies.size(), 1u);
    EXPECT_FALSE(other.damage->isDead);
}

TEST_F(DamageManagerTest, OneBlastKillingTheLastTwoEnemiesWinsOnce) {
    DamageManager* barrel = MakeBarrel("Barrel", ls::Vec3(0, 0.5f, 20), 4.0f);
    MakeCharacter("Left", NPCType::Enemy, ls::Vec3(-2, 0, 20));
    MakeCharacter("Right", NPCType::Enemy, ls::Vec3(2, 0, 20));
    Play();
    std::vector<std::size_t> seen;
    auto subscription =
        EnemyManager::onEnemyDead->Subscribe([&] { seen.push_back(registry->currentEnemies.size()); });

    // Called directly with no frame after it, so both enemies must die within this call for the
    // checks below to hold.
    barrel->Dead(1);
    // The event is raised before the dead enemy leaves the list: listeners see 2 for the first and
    // 1 for the second, never 0.
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 1}));
    EXPECT_TRUE(registry->currentEnemies.empty());
    RunSeconds(5.0f);
    EXPECT_EQ(Count("level_complete"), 1);
}

TEST_F(DamageManagerTest, AnEnemyKilledAfterTheListIsEmptySchedulesTheWinAgain) {
    MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(0, 0, 20));
    Play();
    registry->EnemyKilled(ls::GameObject::Find("Gunman"));
    // An object that was never registered still counts as a kill here, and since the list is empty
    // it schedules the win once more.
    registry->EnemyKilled(ls::GameObject::Create("Unregistered"));
    EXPECT_TRUE(gsm->IsInvoking("LevelCompleted"));
    RunSeconds(4.2f);
    // The second schedule does not replace the first: both calls run, so the event is sent twice.
    EXPECT_EQ(Count("level_complete"), 2);
}

TEST_F(DamageManagerTest, ARagdollTakesThePoseAndOnlyTheHitBoneFliesOffWatchedByTheActionCamera) {
    auto* camera = ls::GameObject::Create("ActionCamera")->AddComponent<ActionCamera>();
    Character gunman = MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(1, 0, 20));
    // Turned a quarter so that a ragdoll left in its default rotation would fail the angle check.
    // Both parts sit on the vertical axis, so the turn does not move them.
    gunman.root->transform().SetRotation(ls::Euler(0, 90, 0));
    // A sticky impact effect on the living spine's parent level is carried to the ragdoll.
    auto* fx = ls::GameObject::Create("FX", &gunman.root->transform());
    gunman.damage->deathType = DamageManager::DeathType::Ragdoll;
    gunman.damage->DeadBodyLifeTime = 2.0f;

    auto* ragdollRoot = ls::GameObject::CreateDormant("Ragdoll");
    // The bones carry the names of the living parts but no positions, so the places checked below
    // can only have come from the gunman.
    for (const char* bone : {"Spine", "Head"}) {
        auto* part = ls::GameObject::Create(bone, &ragdollRoot->transform());
        part->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.3f));
        // Without gravity the untouched spine keeps a velocity of exactly zero, which makes the
        // comparison below possible.
        part->AddComponent<ls::Rigidbody>()->SetUseGravity(false);
    }
    gunman.damage->deadbody.emplace_back(std::make_shared<ls::Template>(ragdollRoot), "templates/ragdoll");
    Play();

    gunman.damage->ApplyDamage(100, ls::Vec3(0, 0, 30), &gunman.head->gameObject(), 20.0f, 0);
    app.RunFrame();
    ls::GameObject* ragdoll = ls::GameObject::Find("Ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    ls::GameObject& head = ragdoll->transform().Find("Head")->gameObject();
    ls::GameObject& spine = ragdoll->transform().Find("Spine")->gameObject();
    EXPECT_LT(ls::Distance(head.transform().position(), ls::Vec3(1, 1.7f, 20)), 1e-4f);
    EXPECT_LT(ls::Distance(spine.transform().position(), ls::Vec3(1, 1.2f, 20)), 1e-4f);
    EXPECT_LT(ls::Angle(ragdoll->transform().rotation(), ls::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(fx->transform().parent(), &ragdoll->transform());
    // The camera watches the ragdoll's head, not the living one, whose object has just gone
    // inactive.
    EXPECT_EQ(camera->ObjectLookAt.Get(), &head);
    EXPECT_GT(head.GetComponent<ls::Rigidbody>()->velocity().z, 1.0f);
    EXPECT_EQ(spine.GetComponent<ls::Rigidbody>()->velocity(), ls::kVec3Zero);
    EXPECT_FALSE(gunman.root->activeSelf());

    const ls::Handle<ls::GameObject> body(ragdoll);
    RunSeconds(2.1f);
    EXPECT_FALSE(body);
}

TEST_F(DamageManagerTest, ARagdollWearsTheColoursOfTheManItReplaces) {
    const ls::Color black{0.1f, 0.1f, 0.1f, 1};
    const ls::Color stock{0.2f, 0.4f, 0.6f, 1};
    Character robber = MakeCharacter("Robber", NPCType::Enemy, ls::Vec3(0, 0, 20));
    robber.damage->deathType = DamageManager::DeathType::Ragdoll;
    // Only the head gets a renderer; the spine has none, which gives the case of a ragdoll part
    // with no colour to take over.
    robber.head->gameObject().AddComponent<ls::MeshRenderer>()->material.color = black;
    auto* ragdollRoot = ls::GameObject::CreateDormant("Ragdoll");
    for (const char* bone : {"Spine", "Head"}) {
        auto* part = ls::GameObject::Create(bone, &ragdollRoot->transform());
        part->AddComponent<ls::MeshRenderer>()->material.color = stock;
    }
    // His clothes: the outfit his body wears, and a colour of his own.
    auto* worn =
        ls::GameObject::Create("Body", &robber.root->transform())->AddComponent<ls::SkinnedMeshRenderer>();
    worn->outfit = ls::AssetRef<ls::Outfit>(std::make_shared<ls::Outfit>(), "outfits/robber");
    worn->colors = {{"top", black}};
    // The ragdoll's own body has neither outfit nor colours, so whatever is found there later was
    // taken from the robber.
    ls::GameObject::Create("Body", &ragdollRoot->transform())->AddComponent<ls::SkinnedMeshRenderer>();
    robber.damage->deadbody.emplace_back(std::make_shared<ls::Template>(ragdollRoot), "templates/ragdoll");
    Play();

    robber.damage->ApplyDamage(100, ls::kVec3Zero, &robber.head->gameObject(), 20.0f, 0);
    app.RunFrame();
    ls::GameObject* ragdoll = ls::GameObject::Find("Ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(
        ragdoll->transform().Find("Head")->gameObject().GetComponent<ls::MeshRenderer>()->material.color,
        black);
    EXPECT_EQ(
        ragdoll->transform().Find("Spine")->gameObject().GetComponent<ls::MeshRenderer>()->material.color,
        stock)
        << "a part the living man draws with nothing keeps its own";
    const auto* body =
        ragdoll->transform().Find("Body")->gameObject().GetComponent<ls::SkinnedMeshRenderer>();
    // Compares pointers: the ragdoll wears the very same outfit asset and not a copy of it.
    EXPECT_EQ(body->outfit.Get(), worn->outfit.Get());
    ASSERT_EQ(body->colors.size(), 1u);
    EXPECT_EQ(body->colors[0].color, black);
}

}  // namespace
}  // namespace game::test
