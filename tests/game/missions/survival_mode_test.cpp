// The prisoner rush: spawns at 0, 2 and 4 s up to the cap, one more after each prisoner stopped until
// the wave is complete, the routes that belong to the spawn points, and the ways the mode ends.

#include "game/missions/survival_mode.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/colliders.h"
#include "game/combat/enemy_manager.h"
#include "game/missions/destroy_me.h"
#include "tests/game/missions/mission_fixture.h"

namespace game {
namespace {

// Runs the survival mode with three spawn points, three routes and three prisoner templates, and
// watches the mode's counters, the prisoners in the scene and the result screens. The constructor
// leaves the mode's object inactive, so a test can change its limits first and then call Start(),
// which activates it and runs the first frame. Defeats are either reported to the mode directly or
// caused by shooting a prisoner. By default the wave is ten prisoners and a sequence counts up to
// three.
class SurvivalTest : public test::MissionFixture {
  protected:
    SurvivalTest() {
        PlayerPrefsManager::SetSMap(100);
        registry = ls::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
        holder = ls::GameObject::Create("Survival");
        holder->SetActive(false);
        survival = holder->AddComponent<SurvivalMode>();
        survival->totalEnemy = 10;
        survival->maxEnemiesInGame = 3;
        for (int i = 0; i < 3; ++i) {
            auto* point = ls::GameObject::Create("Spawn" + std::to_string(i));
            // Points lie at x 100, 200 and 300, so a prisoner's x tells where he came from.
            point->transform().SetPosition(ls::Vec3(100.0f * static_cast<float>(i + 1), 0, 0));
            survival->enemySpawnPoints.push_back(ls::Handle<ls::GameObject>(point));
            auto* path = ls::GameObject::Create("Run" + std::to_string(i))->AddComponent<ls::Path>();
            // Each route begins exactly at the spawn point with the same index and runs along z
            // only, so x doesn't change on the way.
            path->points = {point->transform().position(),
                            point->transform().position() + ls::Vec3(0, 0, 300)};
            survival->EnemyPaths.push_back(ls::Handle<ls::Path>(path));
        }
        for (const char* name : {"PrisonerA", "PrisonerB", "PrisonerC"})
            survival->enemyTemplates.push_back(Prisoner(name));
    }
    static ls::AssetRef<ls::Template> Prisoner(const char* name) {
        // Dormant, because it serves only as the model for the template and must not take part in
        // the scene itself.
        ls::GameObject* root = ls::GameObject::CreateDormant(name);
        root->SetTag("Prisoner");
        root->AddComponent<DamageManager>();
        root->AddComponent<ls::PathMover>()->speed = 1;
        root->AddComponent<ls::BoxCollider>();
        return ls::AssetRef<ls::Template>(std::make_shared<ls::Template>(root),
                                          std::string("templates/") + name);
    }
    // Counts only active root objects, so a prisoner who has been switched off no longer appears.
    std::vector<ls::GameObject*> Prisoners() const {
        std::vector<ls::GameObject*> out;
        for (ls::GameObject* root : app.SceneRoots())
            if (root->CompareTag("Prisoner") && root->activeSelf()) out.push_back(root);
        return out;
    }
    // The first prisoner already comes in this frame.
    void Start() {
        holder->SetActive(true);
        app.RunFrame();
    }
    /// Game times at which the number of prisoners grew, over `seconds`.
    std::vector<float> SpawnTimes(float seconds, float since) {
        std::vector<float> times;
        size_t count = Prisoners().size();
        // Prisoners present at the call are recorded as one entry at time 0.
        if (count > 0) times.push_back(0);
        const float end = ls::Time::GameTime() + seconds;
        while (ls::Time::GameTime() < end) {
            app.RunFrame();
            if (Prisoners().size() > count) times.push_back(ls::Time::GameTime() - since);
            // Follows the number down as well as up, so an arrival after a loss is still seen as
            // growth.
            count = Prisoners().size();
        }
        return times;
    }

    EnemyManager* registry = nullptr;
    ls::GameObject* holder = nullptr;
    SurvivalMode* survival = nullptr;
};

TEST_F(SurvivalTest, PrisonersComeAtZeroTwoAndFourSecondsUpToTheCap) {
    const float start = ls::Time::GameTime();
    Start();
    // Counted from the end of Start()'s frame, when the first prisoner is there. The expected
    // times are therefore 0, 2 and 4, and watching for 10 s leaves room for a fourth to show up
    // wrongly.
    const std::vector<float> times = SpawnTimes(10, start + Frame());
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 2.0f, Frame() * 1.5f);
    EXPECT_NEAR(times[2], 4.0f, Frame() * 1.5f);
    EXPECT_EQ(survival->countEnemies, 3);
    EXPECT_EQ(survival->_spawnedEnemies, 3);
    for (ls::GameObject* prisoner : Prisoners())
        EXPECT_TRUE(prisoner->GetComponent<ls::PathMover>()->isMoving());
}

TEST_F(SurvivalTest, EachPrisonerStoppedSendsOneMoreUntilTheWaveIsComplete) {
    survival->totalEnemy = 4;
    Start();
    // Long enough for the arrivals at 0, 2 and 4 s, which bring the sequence to its cap of three.
    RunSeconds(6);
    ASSERT_EQ(Prisoners().size(), 3u);
    // Only reports a defeat and removes nobody, so the replacement raises the number in the scene
    // from 3 to 4.
    survival->EnemyDefeated();
    EXPECT_EQ(survival->countEnemies, 4) << "made at once";
    EXPECT_EQ(Prisoners().size(), 4u);
    EXPECT_EQ(survival->PrisonerCounter, 1);
    RunSeconds(3);
    // All four of the wave have been made by now, so this defeat raises PrisonerCounter to 2 but
    // brings nobody new.
    survival->EnemyDefeated();
    RunSeconds(3);
    EXPECT_EQ(Prisoners().size(), 4u) << "the wave of four is complete";
    EXPECT_EQ(survival->PrisonerCounter, 2);
    EXPECT_EQ(survival->_spawnedEnemies, 3) << "the new sequence counted back up without making anyone";
}

// A wave of two under a cap of five: the arrivals at 0 and 2 s are real, and the turn at 4 s finds
// the wave complete. From then on the counter climbs without making anyone or waiting two seconds
// between steps.
TEST_F(SurvivalTest, OnceTheWaveIsCompleteASequenceCountsUpOnePerFrame) {
    survival->totalEnemy = 2;
    survival->maxEnemiesInGame = 5;
    Start();
    RunSeconds(3.9f);
    EXPECT_EQ(survival->_spawnedEnemies, 2);
    RunSeconds(0.1f + Frame());
    // Read as a value of at least 3 because the exact frame of the 4 s turn may vary; the next
    // frame is then compared with it, limited to the cap of 5.
    const int32_t first = survival->_spawnedEnemies;
    EXPECT_GE(first, 3);
    app.RunFrame();
    EXPECT_EQ(survival->_spawnedEnemies, std::min(first + 1, 5));
    RunSeconds(1);
    EXPECT_EQ(survival->_spawnedEnemies, 5);
    EXPECT_EQ(Prisoners().size(), 2u);
}

TEST_F(SurvivalTest, OneSpawnPointSendsEveryPrisonerAlongItsRouteWithVaryingTemplates) {
    survival->enemySpawnPoints.resize(1);
    survival->EnemyPaths.resize(1);
    survival->maxEnemiesInGame = 10;
    // Ten prisoners at 0.1 s intervals take about 0.9 s, well within the 2 s below.
    survival->TimeBetweenEnemies = 0.1f;
    Start();
    RunSeconds(2);
    const std::vector<ls::GameObject*> prisoners = Prisoners();
    ASSERT_EQ(prisoners.size(), 10u);
    // Local set of prisoner names, which hides the fixture's map of the same name.
    std::set<std::string> kinds;
    for (ls::GameObject* prisoner : prisoners) {
        kinds.insert(prisoner->name());
        auto* mover = prisoner->GetComponent<ls::PathMover>();
        EXPECT_EQ(mover->path.Get(), survival->EnemyPaths[0].Get());
        EXPECT_NEAR(prisoner->transform().position().x, 100.0f, 1e-3f) << "on the route from the one point";
    }
    EXPECT_GE(kinds.size(), 2u);
}

TEST_F(SurvivalTest, DefeatWithADelayCountsThreeSecondsLater) {
    Start();
    survival->EnemyDefeatedWithDelay(3);
    // The checks at 2.9 s and 3.1 s enclose the three second delay.
    RunSeconds(2.9f);
    EXPECT_EQ(survival->PrisonerCounter, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(survival->PrisonerCounter, 1);
}

TEST_F(SurvivalTest, WonAtOnceWhenADefeatFindsNoRunnerLeft) {
    survival->totalEnemy = 1;
    Start();
    app.RunFrame();
    ls::GameObject* stopped = Prisoners().front();
    // Taken out of the scene before the defeat is reported, so that the mode finds no runner left.
    // The wave of one is complete too, and no replacement comes.
    stopped->SetActive(false);
    survival->EnemyDefeated();
    // Checked without running a frame, since the win has to be immediate.
    EXPECT_TRUE(gsm->levelCompletedScreen->activeSelf());
    EXPECT_EQ(gsm->currentEarnedCash->text, "Cash earned : 25");
}

TEST_F(SurvivalTest, FirstPrisonerShotBeforeTheSecondComesWinsFourSecondsLaterForOne) {
    Start();
    app.RunFrame();
    // The second prisoner is due only at 2 s, so shooting this one empties the registry.
    ASSERT_EQ(registry->currentEnemies.size(), 1u);
    auto* first = Prisoners().front()->GetComponent<DamageManager>();
    first->ApplyDamage(100, ls::kVec3Zero, nullptr, 50, 1);
    app.RunFrame();
    EXPECT_EQ(survival->PrisonerCounter, 1);
    const auto [seconds, completed] = TimeToResult();
    EXPECT_TRUE(completed);
    // The win comes from the empty registry and its 4 s delay, although only one of the wave of
    // ten was stopped. The cash is accordingly that for one prisoner.
    EXPECT_NEAR(seconds, 4.0f, Frame() * 1.5f);
    EXPECT_EQ(gsm->currentEarnedCash->text, "Cash earned : 25");
}

TEST_F(SurvivalTest, APrisonerThroughTheExitCountsNothingInTheMode) {
    auto* exit = ls::GameObject::Create("Exit");
    auto* box = exit->AddComponent<ls::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(ls::Vec3(10, 10, 10));
    exit->AddComponent<DestroyMe>();
    // The volume covers z 3 to 13, so the prisoner starts outside at z 0 and runs into it within
    // the 5 s below.
    exit->transform().SetPosition(ls::Vec3(100, 0, 8));  // ahead on the route
    survival->totalEnemy = 1;
    Start();
    RunSeconds(5);
    EXPECT_EQ(Prisoners().size(), 0u);
    // Leaving through the exit is no defeat for the mode, so the counter stays at 0 although he is
    // gone from the scene.
    EXPECT_EQ(survival->PrisonerCounter, 0);
    EXPECT_EQ(survival->countEnemies, 1);
    EXPECT_EQ(survival->_spawnedEnemies, survival->maxEnemiesInGame)
        << "counted up to the cap, lowered by no one";
}

}  // namespace
}  // namespace game
