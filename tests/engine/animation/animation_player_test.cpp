// The clip player: clips by name on child paths, play, cross-fade, queue, stop and events.

#include "engine/animation/animation_player.h"

#include "engine/core/time.h"
#include "tests/engine/animation/animation_fixture.h"

namespace ls::test {
namespace {

// Drives an AnimationPlayer on a small enemy hierarchy and reads the result back from the leg's
// transform. The fixture builds the objects in member initialisers, then gives the player three
// clips made in memory. A test starts, fades or queues clips by name, runs frames through app, and
// compares Swing or Lift with what the keys give at that time. The numbers assume 60 frames a
// second, so 15 frames are 0.25 s.
class AnimationPlayerTest : public AnimationTest {
  protected:
    GameObject* enemy = GameObject::Create("Enemy");
    // Members are initialised in the order declared, so enemy has to stay above leg and player.
    // Clip paths start below the player's object: Hips/LegL, without Enemy.
    GameObject* leg =
        GameObject::Create("LegL", &GameObject::Create("Hips", &enemy->transform())->transform());
    AnimationPlayer* player = enemy->AddComponent<AnimationPlayer>();

    AnimationPlayerTest() {
        // Idle holds the leg at 0 degrees; Run swings it from 0 to 40 over its 1 s; Wave lifts it once.
        player->clips = {
            Ref(MakeClip("Idle", 1, true, "Hips/LegL", ClipProperty::LocalRotation, 0, {{0, 0}, {1, 0}})),
            Ref(MakeClip("Run", 1, true, "Hips/LegL", ClipProperty::LocalRotation, 0, {{0, 0}, {1, 40}})),
            Ref(MakeClip("Wave", 0.5f, false, "Hips/LegL", ClipProperty::LocalPosition, 1,
                         {{0, 0}, {0.5f, 1}}))};
    }
    static AssetRef<AnimationClip> Ref(std::shared_ptr<AnimationClip> clip) {
        return AssetRef<AnimationClip>(clip, "clips/" + clip->name);
    }
    float Swing() const { return leg->transform().localEulerAngles().x; }
    float Lift() const { return leg->transform().localPosition().y; }
};

TEST_F(AnimationPlayerTest, PlaysAClipByNameOnItsChildPath) {
    player->Play("Run");
    app.RunFrames(15);
    EXPECT_NEAR(Swing(), 10.0f, 1e-2f);
    // Looping: after a whole pass it starts over.
    app.RunFrames(60);
    // 75 frames are 1.25 s, which wraps to 0.25 s: a quarter of the way from 0 to 40.
    EXPECT_NEAR(Swing(), 10.0f, 1e-2f);
    EXPECT_TRUE(player->IsPlaying("Run"));
    EXPECT_FALSE(player->IsPlaying("Idle"));

    // Playing what already plays carries on; Stop then Play restarts.
    player->Play("Run");
    app.RunFrame();
    // One more frame adds 40/60 of a degree; a restart would have dropped the angle to about 0.67.
    EXPECT_NEAR(Swing(), 10.0f + 40.0f / 60.0f, 1e-2f);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    app.RunFrames(5);
    EXPECT_NEAR(Swing(), 10.0f + 40.0f / 60.0f, 1e-2f) << "a stopped clip leaves the pose where it was";
    player->Play("Run");
    app.RunFrames(6);
    // Six frames from zero give 4 degrees, where resuming would give about 14.7.
    EXPECT_NEAR(Swing(), 4.0f, 1e-2f);
}

TEST_F(AnimationPlayerTest, AClipThatDoesNotLoopEndsOnItsLastPose) {
    player->Play("Wave");
    app.RunFrames(29);
    EXPECT_TRUE(player->IsPlaying("Wave"));
    app.RunFrame();  // 0.5 s
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(Lift(), 1.0f, 1e-5f);
    app.RunFrames(10);
    EXPECT_NEAR(Lift(), 1.0f, 1e-5f);
}

// The wandering enemy cross-fades to its run or idle pose every frame.
TEST_F(AnimationPlayerTest, CrossFadeCalledEveryFrameFadesOnceAndKeepsTheClipsTime) {
    player->Play("Idle");
    app.RunFrame();
    for (int i = 0; i < 9; ++i) {
        player->CrossFade("Run", 0.3f);
        app.RunFrame();
    }
    // 0.15 s into the 0.3 s fade: half Idle (0) and half Run (at 0.15 s, 6 degrees).
    EXPECT_NEAR(Swing(), 3.0f, 0.05f);
    EXPECT_TRUE(player->IsPlaying("Idle")) << "fading out still counts as playing";
    // With these there are 19 fading frames, one more than the 18 that 0.3 s takes. Had every call
    // restarted the fade, Idle would still be playing.
    for (int i = 0; i < 10; ++i) {
        player->CrossFade("Run", 0.3f);
        app.RunFrame();
    }
    EXPECT_FALSE(player->IsPlaying("Idle"));
    EXPECT_NEAR(Swing(), 19 * 40.0f / 60.0f, 0.05f) << "Run kept its own time through the fade";
}

TEST_F(AnimationPlayerTest, QueuedClipStartsWhenThePlayingOneEnds) {
    player->PlayQueued("Idle");
    EXPECT_TRUE(player->IsPlaying("Idle")) << "with nothing playing, at once";

    player->Play("Wave");
    player->PlayQueued("Run");
    app.RunFrames(29);
    EXPECT_FALSE(player->IsPlaying("Run"));
    // Wave lasts 30 frames. On the last one it ends and Run takes over within the same frame.
    app.RunFrame();
    EXPECT_TRUE(player->IsPlaying("Run"));
    EXPECT_FALSE(player->IsPlaying("Wave"));

    // Behind a looping clip a queued one waits for Stop or Play; Stop also forgets the queue.
    player->PlayQueued("Wave");
    app.RunFrames(120);
    EXPECT_FALSE(player->IsPlaying("Wave"));
    player->Stop();
    // Frames have to run after Stop, because a queued Wave that survived it could show up only
    // then.
    app.RunFrames(2);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, FreezesAtTimeScaleZeroAndWhenDisabled) {
    player->Play("Run");
    app.RunFrames(15);
    Time::SetTimeScale(0);
    app.RunFrames(15);
    EXPECT_NEAR(Swing(), 10.0f, 1e-2f);
    Time::SetTimeScale(1);
    player->SetEnabled(false);
    app.RunFrames(15);
    EXPECT_NEAR(Swing(), 10.0f, 1e-2f);
    player->SetEnabled(true);
    // Only the first and the last 15 frames count: 0.5 s of Run, so 20 degrees. Had the 30 frozen
    // frames counted too, Run would be at its wrap after 1 s.
    app.RunFrames(15);
    EXPECT_NEAR(Swing(), 20.0f, 1e-2f);
}

class Footsteps : public Component {
  public:
    int steps = 0;
    std::string said;
    // The strings registered here are what clip events name; Say receives the event's argument as
    // its text.
    void Describe(Schema& s) {
        s.Operation("Footstep", &Footsteps::Footstep).Operation("Say", &Footsteps::Say);
    }
    void Footstep() { ++steps; }
    void Say(std::string text) { said = std::move(text); }
};

TEST_F(AnimationPlayerTest, EventsOfPlayingClipsCallOperationsByName) {
    auto* feet = enemy->AddComponent<Footsteps>();
    auto run = MakeClip("Stride", 0.6f, true);
    // Two Footstep events per 0.6 s pass make four steps, at 0.1, 0.4, 0.7 and 1.0 s. No event
    // sits at 0 or 0.6, so the count does not depend on the wrap in the last frame.
    run->events = {{0.1f, "Footstep", {}}, {0.4f, "Footstep", {}}, {0.5f, "Say", std::string("hup")}};
    player->clips.push_back(Ref(run));
    player->Play("Stride");
    app.RunFrames(72);  // 1.2 s: two passes
    EXPECT_EQ(feet->steps, 4);
    EXPECT_EQ(feet->said, "hup");
}

TEST_F(AnimationPlayerTest, PlaysItsDefaultClipOnItsFirstFrameAndLogsUnknownNamesOnce) {
    GameObject* door = GameObject::Create("Door");
    auto* opener = door->AddComponent<AnimationPlayer>();
    opener->clip = Ref(MakeClip("Open", 1, false));
    EXPECT_FALSE(opener->isPlaying());
    app.RunFrame();
    EXPECT_TRUE(opener->IsPlaying("Open"));

    LogCapture log;
    // CrossFade and Play share the once-per-name rule: three failed calls, one line.
    player->CrossFade("Sprint");
    player->CrossFade("Sprint");
    player->Play("Sprint");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enemy: AnimationPlayer has no clip \"Sprint\""}));
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace ls::test
