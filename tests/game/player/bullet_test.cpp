// Bullets on real physics: where they stop, what they never hit, the damage and headshot report of each
// zone kind, the hit distance, the impact effects and sound, and the scene's wind.

#include "game/player/bullet.h"

#include "engine/core/clone.h"
#include "engine/math/vector.h"
#include "game/player/action_preset.h"
#include "game/player/final_camera_effect.h"
#include "game/effects/impact_sound.h"
#include "game/effects/scene_wind.h"
#include "game/player/sniper_manager.h"
#include "game/player/weapon_registry.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::test {
namespace {

// Receives the bullet's damage message, as a scene may attach to anything shootable, and notes the hit.
struct HitRecorder : ls::Component {
    // Shared by all recorders, so hits on different objects end up in one list in the order they
    // happened. It outlives a single test and has to be cleared before it is used again.
    static inline std::vector<std::string> struck;
    // Registers the method under the message's name, which is how a bullet can reach it without
    // knowing this type.
    void Describe(ls::Schema& s) { s.Operation("ApplyDamage", &HitRecorder::ApplyDamage); }
    void ApplyDamage(float) { struck.push_back(gameObject().name()); }
};

class BulletTest : public CombatFixture {
protected:
    // Drops hits left over from the previous test, as the list is static.
    BulletTest() { HitRecorder::struck.clear(); }

    /// A thin wall facing the muzzle at `distance` along `way`, tagged `tag`, under a root tagged `rootTag`.
    ls::GameObject* Wall(const std::string& name, float distance, ls::Vec3 way = ls::Vec3(0, 0, 1),
                         const std::string& tag = "Untagged", const std::string& rootTag = "") {
        ls::GameObject* parent = nullptr;
        if (!rootTag.empty()) {
            parent = ls::GameObject::Create(name + "Root");
            parent->SetTag(rootTag);
        }
        // Without a root tag the wall has no parent and is its own root.
        auto* wall = ls::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        wall->SetTag(tag);
        // Turned to face along the firing direction, so its thin side is what the bullet crosses.
        // At distance 10 the near face lies at 9.95, half the thickness closer.
        wall->transform().SetPositionAndRotation(kMuzzle + way * distance, ls::LookRotation(way));
        wall->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(2, 2, 0.1f));
        wall->AddComponent<HitRecorder>();
        return wall;
    }

    /// Fires along +Z from the muzzle and runs frames until the bullet is gone (at most 30).
    ls::Handle<Bullet> FireAndFly(bool penetrating, ls::GameObject* homingTarget = nullptr) {
        Bullet* bullet = Fire(kMuzzle, kMuzzle + ls::Vec3(0, 0, 1));
        // Set after firing but before any frame runs, so it is in force before the bullet can
        // move.
        bullet->DestroyWhenHit = !penetrating;
        const ls::Handle<Bullet> flown(bullet);
        if (homingTarget) {
            // Its first frame clears any lock: lock on after it, before the first physics step.
            ls::Time::SetTimeScale(0);
            // With time stopped this frame runs the bullet's update but no physics step, so the
            // bullet has not moved when the lock is set.
            app.RunFrame();
            ls::Time::SetTimeScale(1);
            bullet->targetLocked = ls::Handle<ls::GameObject>(homingTarget);
        }
        // Stops early once the handle is empty. A bullet that is still flying after 30 frames is
        // returned as a live handle, and the caller has to deal with it.
        for (int frame = 0; frame < 30 && flown; ++frame) app.RunFrame();
        return flown;
    }

    static constexpr ls::Vec3 kMuzzle{0.0f, 1.0f, 0.0f};
    using Names = std::vector<std::string>;
};

TEST_F(BulletTest, StopsAtTheFirstColliderOrPassesThroughTenWhenPenetrating) {
    Names walls;
    // Twelve walls one unit apart, from 10 to 21, two more than a penetrating bullet can pass.
    for (int i = 0; i < 12; ++i) walls.push_back(Wall("Wall" + std::to_string(i), 10.0f + static_cast<float>(i))->name());
    EXPECT_FALSE(FireAndFly(false));
    EXPECT_EQ(HitRecorder::struck, Names{"Wall0"});

    HitRecorder::struck.clear();
    EXPECT_FALSE(FireAndFly(true));
    // Wall0 to Wall9 are struck, and the bullet is gone by the tenth: Wall10 and Wall11 stay
    // untouched.
    EXPECT_EQ(HitRecorder::struck, Names(walls.begin(), walls.begin() + 10));
}

TEST_F(BulletTest, PassesPlayerCollidersAndEndsAtAnythingUnderAFinishRoot) {
    Wall("Player", 10, ls::Vec3(0, 0, 1), "Player");
    Wall("Crate", 12);
    // The tag is on the parent and the wall itself is untagged, so the bullet has to look at the
    // root of what it hit. This ends even a penetrating bullet, which is why Beyond is missing
    // from the list.
    Wall("Gate", 14, ls::Vec3(0, 0, 1), "Untagged", "Finish");
    Wall("Beyond", 16);
    EXPECT_FALSE(FireAndFly(true));
    EXPECT_EQ(HitRecorder::struck, (Names{"Crate", "Gate"}));
}

TEST_F(BulletTest, HitsOnlyWhatLiesWithinSixtyDegreesOfTheFiringDirection) {
    // Homing turns the bullet towards a goal off its firing line; a wall halfway there is hit only
    // within the cone. A wall just behind the muzzle lies on the first cast's stretch and is never hit.
    struct Case {
        float degrees;
        bool hit;
    };
    // 0 and 45 degrees lie inside the sixty-degree cone and 75 lies outside it.
    for (const Case& c : {Case{0, true}, Case{45, true}, Case{75, false}}) {
        HitRecorder::struck.clear();
        const ls::Vec3 way = ls::Rotate(ls::Euler(0, c.degrees, 0), ls::Vec3(0, 0, 1));
        ls::GameObject* wall = Wall("Halfway", 15, way);
        ls::GameObject* behind = Wall("Behind", -1);
        auto* goal = ls::GameObject::Create("Goal");
        // The goal is in the same direction as the wall but further out, 40 against 15, so the way
        // to it leads through the wall.
        goal->transform().SetPosition(kMuzzle + way * 40.0f);
        const ls::Handle<Bullet> flown = FireAndFly(true, goal);
        EXPECT_EQ(HitRecorder::struck, c.hit ? Names{"Halfway"} : Names{}) << c.degrees << " degrees";
        for (ls::GameObject* o : {wall, behind, goal}) ls::Destroy(o);
        // A penetrating bullet may still be in flight here and would otherwise strike the walls of
        // the next case.
        if (flown) ls::Destroy(&flown->gameObject());
        // Lets the destroyed objects disappear before the next case builds its own.
        app.RunFrame();
    }
}

TEST_F(BulletTest, EachZoneKindAppliesItsShareOfTheDamageAndOnlyTheBodyReportsHeadshots) {
    struct Case {
        const char* kind;
        int suffix;
        float mult;
        int damageTaken;
        bool headshot;
    };
    // The bullet's base damage is 10 and the product loses its fraction: 10 * 5 = 50, 10 * 1.55 =
    // 15.5 gives 15, and 10 * 0.29 = 2.9 gives 2. Hit_Body reports a headshot with suffix 0 but
    // not with suffix 2, and Hit_Normal takes nothing.
    const Case cases[] = {{"Hit_Body", 0, 5.0f, 50, true},  {"Hit_Body", 2, 5.0f, 50, false},
                          {"Hit_Head", 0, 5.0f, 50, false}, {"Hit_Box", 1, 1.55f, 15, false},
                          {"Hit_Box", 1, 0.29f, 2, false},  {"Hit_Normal", 0, 5.0f, 0, false}};
    float x = -20.0f;
    for (const Case& c : cases) {
        // Moves every target five units sideways, so those left standing from earlier cases are
        // out of the line of fire.
        x += 5.0f;
        auto* root = ls::GameObject::Create(std::string("Target ") + c.kind);
        root->transform().SetPosition(ls::Vec3(x, 0, 20));
        auto* damage = root->AddComponent<DamageManager>();
        auto* part = ls::GameObject::Create("Part", &root->transform());
        part->transform().SetLocalPosition(ls::Vec3(0, 1, 0));
        part->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.5f));
        // The zone is created from its registered type name. The cast is unchecked and holds only
        // while the kinds in the table derive from BulletHitZone.
        auto* zone = static_cast<BulletHitZone*>(part->AddComponent(*ls::FindComponentType(c.kind)));
        zone->Suffix = c.suffix;
        // A zone that is not a DamageZone has no multiplier to set, so its value in the table goes
        // unused.
        if (auto* damaging = dynamic_cast<DamageZone*>(zone)) damaging->DamageMult = c.mult;
        app.RunFrame();

        // Starts the flag at the opposite of the table's value. A body hit must therefore write it
        // to pass, while for the other kinds an unchanged flag proves that they did not touch it.
        damage->isHeadShot = !c.headshot;
        Fire(ls::Vec3(x, 1, 0), ls::Vec3(x, 1, 20));
        app.RunFrames(3);
        EXPECT_EQ(100 - damage->hp, c.damageTaken) << c.kind << " x" << c.mult;
        if (std::string(c.kind) == "Hit_Body") EXPECT_EQ(damage->isHeadShot, c.headshot) << c.suffix;
        else EXPECT_EQ(damage->isHeadShot, !c.headshot) << c.kind << " leaves the flag alone";
    }
}

TEST_F(BulletTest, HandsTheDistanceFromTheMuzzleToTheDamageModel) {
    // The body's front surface is 0.15 nearer than its centre, which puts the point of impact at
    // exactly 300.
    Character far = MakeCharacter("Far", NPCType::Enemy, ls::Vec3(0, 0, 300.15f));
    app.RunFrame();
    Fire(ls::Vec3(0, 1.2f, 0), ls::Vec3(0, 1.2f, 300));
    app.RunFrames(30);
    EXPECT_NEAR(far.damage->distancedamage, 300.0f, 0.01f);
    // 90 is what a hit on this zone leaves at short range too: 100 less the base damage of 10.
    EXPECT_EQ(far.damage->hp, 90) << "the distance does not scale the damage";
}

TEST_F(BulletTest, AZoneHitLeavesItsStickyEffectDecalAndSound) {
    auto fxRoot = ls::GameObject::CreateDormant("Blood");
    auto decalRoot = ls::GameObject::CreateDormant("Hole");
    Character gunman = MakeCharacter("Gunman", NPCType::Enemy, ls::Vec3(0, 0, 20));
    gunman.spine->ParticleHit = ls::AssetRef<ls::Template>(std::make_shared<ls::Template>(fxRoot), "templates/blood");
    gunman.spine->DecayFX = ls::AssetRef<ls::Template>(std::make_shared<ls::Template>(decalRoot), "templates/hole");
    // Shorter than the life of the sound object, so the two can be seen to end separately.
    gunman.spine->ParticleLifeTime = 1.0f;
    gunman.spine->Sounds = {Tone("flesh")};
    app.RunFrame();

    Fire(ls::Vec3(0, 1.2f, 0), ls::Vec3(0, 1.2f, 20));
    app.RunFrames(2);
    // The effect is a child of the zone that was hit, so it moves along with the character.
    ls::Transform* fx = gunman.spine->transform().Find("FX");
    ASSERT_NE(fx, nullptr);
    // The front surface again: 20 less 0.15.
    EXPECT_NEAR(fx->position().z, 19.85f, 0.01f);
    EXPECT_LT(ls::Distance(fx->forward(), ls::Vec3(0, 0, -1)), 1e-3f) << "along the surface normal";
    ls::GameObject* hole = ls::GameObject::Find("Hole");
    ASSERT_NE(hole, nullptr);
    EXPECT_NEAR(hole->transform().position().z, 19.85f, 0.01f);
    ls::GameObject* sound = ls::GameObject::Find("SoundHit");
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->GetComponent<ImpactSound>(), nullptr);
    EXPECT_NE(sound->GetComponent<ls::AudioSource>(), nullptr);

    // Taken while both objects exist; the raw pointers must not be used once their objects are
    // destroyed.
    const ls::Handle<ls::GameObject> effect(&fx->gameObject()), soundObject(sound);
    RunSeconds(1.1f);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(soundObject);
    // 5.1 s after the checks above, by which time the sound object has gone as well.
    RunSeconds(4.0f);
    EXPECT_FALSE(soundObject);
}

TEST_F(BulletTest, TheFinalShotBulletStartsTheImpactCameraAtTheFirstZoneItHitsOnly) {
    auto* impact = ls::GameObject::Create("FinalCamera")->AddComponent<FinalCameraEffect>();
    impact->finalCamera = ls::AssetRef<ls::Template>(
        std::make_shared<ls::Template>(ls::GameObject::CreateDormant("ImpactCamera")), "templates/impact_camera");
    // The crate is hit first but has no hit zone, so it must not start the camera.
    Wall("Crate", 10);
    Character front = MakeCharacter("Front", NPCType::Civilian, ls::Vec3(0, 0, 20));
    Character back = MakeCharacter("Back", NPCType::Civilian, ls::Vec3(0, 0, 22));
    app.RunFrame();

    // Raised from 1.0 to 1.2, the height at which the other tests hit the spine.
    Bullet* bullet = Fire(kMuzzle + ls::Vec3(0, 0.2f, 0), kMuzzle + ls::Vec3(0, 0.2f, 1));
    bullet->shouldActiveFinalCam = true;
    // The bullet has to pass through both characters to show that the second zone starts nothing.
    bullet->DestroyWhenHit = false;
    app.RunFrames(3);
    EXPECT_EQ(front.damage->hp, 90);
    EXPECT_EQ(back.damage->hp, 90);
    int cameras = 0;
    // Adds one for each root of that name, so a second camera would make the sum 2.
    for (ls::GameObject* root : app.SceneRoots()) cameras += root->name() == "ImpactCamera";
    EXPECT_EQ(cameras, 1);
    ASSERT_NE(impact->cam(), nullptr);
    // The place of the front character's spine, not the back one's: the first zone decides.
    EXPECT_EQ(impact->cam()->transform().position(), front.spine->transform().position());
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.4f);
}

TEST_F(BulletTest, CopiesTheWindThatTheSniperManagerRegistered) {
    // The wind exists before the manager is created, so it is there to be registered.
    ls::GameObject::Create("Wind")->AddComponent<SceneWind>()->WindSpeed = ls::Vec3(3, 0, -1);
    ls::GameObject::Create("Sniper")->AddComponent<SniperManager>();
    Bullet* bullet = Fire(ls::Vec3(0, 1, 0), ls::Vec3(0, 1, 1));
    // Checked right after firing with no frame in between, so the wind is copied as part of the
    // shot.
    EXPECT_EQ(bullet->WindSpeed, ls::Vec3(3, 0, -1));
    EXPECT_FALSE(bullet->actionPreset) << "no action camera in this scene";
}

}  // namespace
}  // namespace game::test
