// The game's controllers under content/animation, played on their rigs the way the game's code drives
// them: the rifle's shot, bolt and reload cycle, and a character's death.

#include "engine/animation/animator.h"
#include "tests/engine/animation/animation_fixture.h"

namespace ls::test {
namespace {

class GameControllersTest : public AnimationTest {
  protected:
    ContentFolder content{ContentFolder::Repository()};

    /// Builds the rig the controller's clips animate (content/animation/README.md) under a new object.
    GameObject* Rig(const char* name, std::initializer_list<std::pair<const char*, Vec3>> bones) {
        GameObject* root = GameObject::Create(name);
        for (auto [path, position] : bones) {
            std::string p = path;
            auto slash = p.rfind('/');
            Transform* parent =
                slash == std::string::npos ? &root->transform() : root->transform().Find(p.substr(0, slash));
            GameObject::Create(p.substr(slash + 1), parent)->transform().SetLocalPosition(position);
        }
        return root;
    }
    std::string State(Animator& a) { return std::string(a.CurrentStateInfo().name); }
};

TEST_F(GameControllersTest, EveryFileUnderContentAnimationLoads) {
    const auto root = ContentFolder::Repository();
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "animation")) {
        if (entry.path().extension() != ".json") continue;
        std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(path);
        bool clip = path.starts_with("animation/clips/");
        if (clip)
            EXPECT_NO_THROW(content.Load<AnimationClip>(path));
        else
            EXPECT_NO_THROW(content.Load<AnimatorController>(path));
        ++files;
    }
    EXPECT_GT(files, 4);
}

// The controllers the game's characters, rifles and props run, with the names their code uses.
TEST_F(GameControllersTest, TheyHoldTheNamesTheGameUses) {
    struct Uses {
        const char* controller;
        std::vector<std::pair<const char*, AnimatorParameterType>> parameters;
        std::vector<const char*> states;
    };
    using T = AnimatorParameterType;
    const Uses uses[] = {
        {"animation/humanoid",
         {{"Death", T::Trigger},
          {"Run", T::Trigger},
          {"Action", T::Trigger},
          {"Shoot", T::Trigger},
          {"finished", T::Bool},
          {"Speed", T::Float}},
         {"Idle", "Walk", "Run", "Shoot", "Death", "Cower", "HandsUp"}},
        {"animation/rifle",
         {{"Shoot", T::Trigger}, {"Bolt", T::Trigger}, {"Reload", T::Trigger}},
         {"Idle", "Fire", "Bolt", "Reload"}},
        {"animation/door", {{"open", T::Bool}}, {"Closed", "Opening", "Open", "Closing"}},
        {"animation/vehicle", {{"moving", T::Bool}}, {"Idle", "Drive", "Brake"}},
    };
    for (const Uses& u : uses) {
        SCOPED_TRACE(u.controller);
        std::shared_ptr<const AnimatorController> c;
        ASSERT_NO_THROW(c = content.Load<AnimatorController>(u.controller));
        for (auto [name, type] : u.parameters) {
            int p = c->FindParameter(name);
            ASSERT_GE(p, 0) << name;
            EXPECT_EQ(c->parameters[static_cast<std::size_t>(p)].type, type) << name;
        }
        for (const char* state : u.states) {
            int s = c->FindState(state);
            ASSERT_GE(s, 0) << state;
            EXPECT_TRUE(c->states[static_cast<std::size_t>(s)].clip) << state << " has a clip";
        }
    }
    // The clip player of a wandering enemy and of a rifle without a state machine find clips by these names.
    const std::pair<const char*, const char*> clips[] = {
        {"animation/clips/humanoid/idle", "Idle"}, {"animation/clips/humanoid/run", "Run"},
        {"animation/clips/rifle/idle", "Idle"},    {"animation/clips/rifle/shoot", "Shoot"},
        {"animation/clips/rifle/bolt", "Bolt"},    {"animation/clips/rifle/reload", "Reload"}};
    for (auto [path, name] : clips) EXPECT_EQ(content.Load<AnimationClip>(path)->name, name) << path;
}

// The rifle: "Shoot" after a shot, "Bolt" once the cool-down ends (the next round is chambered at
// normalised time 0.9 of "Bolt"), and "Reload" set every frame until "Reload" passes 0.8, then reset.
TEST_F(GameControllersTest, RifleRunsTheShotBoltAndReloadCycle) {
    GameObject* rifle = Rig("Rifle", {{"Model", kVec3Zero},
                                      {"Model/Bolt", {0.05f, 0.03f, -0.1f}},
                                      {"Model/Magazine", {0, -0.05f, 0.05f}}});
    LogCapture log;
    auto* animator = rifle->AddComponent<Animator>();
    animator->controller = content.Ref<AnimatorController>("animation/rifle");

    animator->SetTrigger("Shoot");
    app.RunFrames(2);
    EXPECT_EQ(animator->NextStateInfo().name, "Fire");
    app.RunFrames(48);  // the 0.8 s cool-down
    EXPECT_EQ(State(*animator), "Idle");

    animator->SetTrigger("Bolt");
    int frames = 0;
    while (!(animator->CurrentStateInfo().IsName("Bolt") &&
             animator->CurrentStateInfo().normalizedTime > 0.9f) &&
           frames < 300) {
        app.RunFrame();
        ++frames;
    }
    // One frame to take the transition, then 0.9 of the 1 s bolt clip.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, kFrame + 0.9f, kFrame);
    app.RunFrames(30);
    EXPECT_EQ(State(*animator), "Idle");

    frames = 0;
    int reloads = 0;
    bool reloading = true;
    std::string last = State(*animator);
    while (frames < 400) {
        if (reloading) animator->SetTrigger("Reload");
        auto info = animator->CurrentStateInfo();
        if (reloading && info.IsName("Reload") && info.normalizedTime > 0.8f) {
            reloading = false;
            animator->ResetTrigger("Reload");
        }
        app.RunFrame();
        ++frames;
        if (State(*animator) == "Reload" && last != "Reload") ++reloads;
        last = State(*animator);
    }
    EXPECT_FALSE(reloading);
    EXPECT_EQ(reloads, 1) << "a reload trigger held through the reload plays it once";
    EXPECT_EQ(State(*animator), "Idle");
    EXPECT_NEAR(rifle->transform().Find("Model/Magazine")->localPosition().y, -0.05f, 1e-4f);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A character that dies by animation stays in the scene, lying down; its later triggers change nothing.
TEST_F(GameControllersTest, HumanoidDiesOnceAndStaysDown) {
    GameObject* man = Rig("Civilian", {{"Hips", {0, 0.95f, 0}},
                                       {"Hips/Spine", {0, 0.1f, 0}},
                                       {"Hips/Spine/Head", {0, 0.6f, 0}},
                                       {"Hips/Spine/ArmL", {-0.22f, 0.5f, 0}},
                                       {"Hips/Spine/ArmR", {0.22f, 0.5f, 0}},
                                       {"Hips/LegL", {-0.1f, 0, 0}},
                                       {"Hips/LegR", {0.1f, 0, 0}}});
    LogCapture log;
    auto* animator = man->AddComponent<Animator>();
    animator->controller = content.Ref<AnimatorController>("animation/humanoid");
    animator->SetTrigger("Run");
    app.RunFrames(30);
    EXPECT_EQ(State(*animator), "Run");

    animator->SetTrigger("Death");
    app.RunFrames(90);
    EXPECT_EQ(State(*animator), "Death");
    Transform* hips = man->transform().Find("Hips");
    EXPECT_NEAR(hips->localPosition().y, 0.15f, 1e-3f);
    EXPECT_NEAR(hips->localEulerAngles().x, 270.0f, 0.1f);

    animator->SetTrigger("Death");
    animator->SetBool("finished", true);
    animator->SetTrigger("Action");
    app.RunFrames(30);
    EXPECT_EQ(State(*animator), "Death");
    EXPECT_GT(animator->CurrentStateInfo().normalizedTime, 1.0f);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace ls::test
