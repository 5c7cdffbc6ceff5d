// The state machine component: triggers, conditions, exit times, cross-fades, normalised time, freezing
// and animation events, advanced frame by frame at 60 frames a second.

#include "engine/animation/animator.h"

#include "engine/core/event_list.h"
#include "engine/core/time.h"
#include "engine/core/view_detail.h"
#include "tests/engine/animation/animation_fixture.h"

namespace ls::test {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

/// A controller built in code.
struct Machine {
    // Shared with the animator through Ref(), so changing a field here changes the very controller
    // the animator holds.
    std::shared_ptr<AnimatorController> c = std::make_shared<AnimatorController>();

    // Returns the machine so that calls chain. The default is a float whatever the type: a Bool
    // takes 1 for true, and an Int takes a whole number.
    Machine& Param(std::string name, Type type, float value = 0) {
        c->parameters.push_back({std::move(name), type, value});
        return *this;
    }
    // States are numbered in the order they are added, and the first one is where the machine
    // starts unless defaultState or the animator's startState says otherwise. Without a clip the
    // state gets an empty reference, which is enough for tests that look only at state names.
    Machine& State(std::string name, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1) {
        AssetRef<AnimationClip> ref =
            clip ? AssetRef<AnimationClip>(clip, "clips/" + clip->name) : AssetRef<AnimationClip>();
        c->states.push_back({std::move(name), ref, speed});
        return *this;
    }
    /// A transition from `from` ("*" for any state) to `to`, tested when `parameter` meets the condition.
    AnimatorTransition& Go(const std::string& from, const std::string& to, const std::string& parameter = "",
                           Mode mode = Mode::If, float threshold = 0) {
        // Names are turned into indices here and now, so the states and the parameter must be
        // added before the transition that uses them.
        AnimatorTransition t;
        t.from = from == "*" ? kAnyState : c->FindState(from);
        t.to = c->FindState(to);
        // Without a parameter the condition list stays empty, and only an exit time set by the
        // caller holds the transition back.
        if (!parameter.empty()) t.conditions.push_back({c->FindParameter(parameter), mode, threshold});
        c->transitions.push_back(t);
        // The reference points into the controller's list, which another Go() may move. Set
        // duration, exit time and the like before adding the next transition.
        return c->transitions.back();
    }
    // The path is the same for each machine, so it cannot tell the animator that one controller
    // has replaced another.
    AssetRef<AnimatorController> Ref() const { return AssetRef<AnimatorController>(c, "animation/test"); }
};

/// Records the operations animation events call on it.
class EventLog : public Component {
  public:
    // In call order, with the argument written into the text, so one comparison checks order,
    // count and values.
    std::vector<std::string> calls;
    // Events find their target by these names, so an event calling anything else has no effect on
    // the log.
    void Describe(Schema& s) { s.Operation("Hit", &EventLog::Hit).Operation("Step", &EventLog::Step); }
    void Hit(int32_t amount) { calls.push_back("Hit " + std::to_string(amount)); }
    void Step() { calls.push_back("Step"); }
};

// A rifle with an animator but no controller yet: each test builds a Machine and hands it over
// with Run(). The application is a member of the base class, so it exists before the game object
// is created, and rifle is declared before animator because the animator is added to it.
class AnimatorTest : public AnimationTest {
  protected:
    GameObject* rifle = GameObject::Create("Rifle");
    Animator* animator = rifle->AddComponent<Animator>();

    void Run(const Machine& m) { animator->controller = m.Ref(); }
    // A copy of the name, so a test can keep it and compare it after the state has changed.
    std::string State() { return std::string(animator->CurrentStateInfo().name); }
    float Time() { return animator->CurrentStateInfo().normalizedTime; }
    /// Runs frames until the current state changes or `limit` frames passed; returns the frames run.
    int FramesUntilLeaving(const std::string& state, int limit = 600) {
        // The result is 0 if the animator is not in the state to begin with, and equals the limit
        // if it never leaves. The limit keeps a transition that never happens from hanging the
        // test.
        int frames = 0;
        while (State() == state && frames < limit) {
            app.RunFrame();
            ++frames;
        }
        return frames;
    }
};

// The rifle's bolt: the gun waits for normalised time 0.9 of the "Bolt" state to chamber the next round.
TEST_F(AnimatorTest, StateReachesNormalisedTimeNineTenthsAfterNineTenthsOfItsClip) {
    Machine m;
    m.Param("Bolt", Type::Trigger)
        .State("Idle", MakeClip("Idle", 1.0f, true))
        .State("Bolt", MakeClip("Bolt", 1.2f, false));
    // A quarter second is 15 frames at 60 frames a second.
    m.Go("Idle", "Bolt", "Bolt").duration = 0.25f;
    Run(m);
    app.RunFrame();
    EXPECT_EQ(State(), "Idle");

    animator->SetTrigger("Bolt");
    app.RunFrame();  // the transition starts at the end of this frame
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextStateInfo().name, "Bolt");

    // While the 0.25 s cross-fade runs, the state being left is the current one.
    int frames = 0;
    // Fourteen frames are 0.233 s, just short of the fade's 0.25 s. The fifteenth, run below,
    // completes it and makes Bolt the current state.
    for (; frames < 14; ++frames) app.RunFrame();
    EXPECT_EQ(State(), "Idle");
    app.RunFrame();
    ++frames;
    EXPECT_EQ(State(), "Bolt");
    EXPECT_FALSE(animator->IsInTransition());
    // Bolt's clock has been running since the fade began, not since it ended: 0.25 s of a 1.2 s
    // clip is 0.208.
    EXPECT_NEAR(Time(), 0.25f / 1.2f, 1e-4f);

    // The frame count goes on from the fade. 0.9 of 1.2 s is 1.08 s or 64.8 frames, so the loop
    // ends at frame 65, where the time is 0.903.
    while (Time() <= 0.9f && frames < 600) {
        app.RunFrame();
        ++frames;
    }
    // Counted from the frame the state was entered: 1.2 s × 0.9, to within the frame that crosses it.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.2f * 0.9f, kFrame);
    // One frame earlier the mark was not yet passed: 64 frames are 1.067 s, or 0.889 of the clip.
    EXPECT_LT(static_cast<float>(frames - 1) * kFrame / 1.2f, 0.9f);
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().length, 1.2f);
    EXPECT_FALSE(animator->CurrentStateInfo().loop);
}

TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    Machine m;
    m.Param("Shoot", Type::Trigger)
        .State("Idle", MakeClip("Idle", 1.0f, true))
        .State("Fire", MakeClip("Fire", 0.3f, false));
    m.Go("Idle", "Fire", "Shoot");
    // The way back has no condition, only an exit time of 1: Fire plays its 0.3 s through once and
    // then returns to Idle by itself.
    auto& back = m.Go("Fire", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1;
    Run(m);

    // Counts entries into Fire by comparing the state after each frame with the one before it. A
    // Fire already playing when the count starts is not counted.
    auto countFires = [&](int frames) {
        int entries = 0;
        std::string last = State();
        for (int i = 0; i < frames; ++i) {
            app.RunFrame();
            if (State() == "Fire" && last != "Fire") ++entries;
            last = State();
        }
        return entries;
    };

    animator->SetTrigger("Shoot");
    // 120 frames are 2 s, long enough for the 0.3 s shot to repeat several times if the trigger
    // stayed set.
    EXPECT_EQ(countFires(120), 1) << "one trigger, one shot";
    EXPECT_EQ(State(), "Idle");

    // Set while no transition of the current state tests it, the trigger waits for one that does.
    animator->SetTrigger("Shoot");
    app.RunFrame();
    ASSERT_EQ(State(), "Fire");
    // Fire's only way out does not test the trigger, so it stays set until Idle is current again.
    // The count starts inside Fire, so the one entry it finds is the second shot.
    animator->SetTrigger("Shoot");
    EXPECT_EQ(countFires(120), 1) << "the waiting trigger fires once more after Fire returns to Idle";

    // A reset trigger is gone.
    animator->SetTrigger("Shoot");
    animator->ResetTrigger("Shoot");
    EXPECT_EQ(countFires(60), 0);
}

TEST_F(AnimatorTest, ConditionsOfEachParameterType) {
    struct Case {
        Type type;
        Mode mode;
        float threshold;
        float value;  // given with the setter of the type
        // Whether a single frame takes the machine from Idle to Other.
        bool taken;
    };
    // Pairs a value that meets the condition with one that does not for most modes. Greater and
    // Less are strict: 0.5 against a threshold of 0.5 is not taken, and neither is 3 against 3.
    const Case cases[] = {
        {Type::Bool, Mode::If, 0, 1, true},
        {Type::Bool, Mode::If, 0, 0, false},
        {Type::Bool, Mode::IfNot, 0, 0, true},
        {Type::Bool, Mode::IfNot, 0, 1, false},
        {Type::Float, Mode::Greater, 0.5f, 0.6f, true},
        {Type::Float, Mode::Greater, 0.5f, 0.5f, false},
        {Type::Float, Mode::Less, 0.5f, 0.4f, true},
        {Type::Float, Mode::Less, 0.5f, 0.5f, false},
        {Type::Int, Mode::Equals, 3, 3, true},
        {Type::Int, Mode::Equals, 3, 2, false},
        {Type::Int, Mode::NotEqual, 3, 2, true},
        {Type::Int, Mode::NotEqual, 3, 3, false},
        {Type::Int, Mode::Greater, 3, 4, true},
        {Type::Int, Mode::Less, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.type)) + " " + std::string(EnumToName(c.mode)) + " " +
                     std::to_string(c.threshold) + " given " + std::to_string(c.value));
        // The animator is the same for all cases, so each new machine must also put it back in
        // Idle.
        Machine m;
        // The default is the opposite of what each case sets, so only the setter can make it pass.
        m.Param("p", c.type, c.type == Type::Bool ? 1 - c.value : 99).State("Idle").State("Other");
        m.Go("Idle", "Other", "p", c.mode, c.threshold);
        Run(m);
        // The setter has to match the parameter's type, since a mismatched one is logged and
        // ignored.
        if (c.type == Type::Bool) animator->SetBool("p", c.value != 0);
        if (c.type == Type::Float) animator->SetFloat("p", c.value);
        if (c.type == Type::Int) animator->SetInteger("p", static_cast<int32_t>(c.value));
        app.RunFrame();
        EXPECT_EQ(State(), c.taken ? "Other" : "Idle");
    }
}

TEST_F(AnimatorTest, ParametersAreSetByNameFromBindings) {
    Machine m;
    m.Param("aim", Type::Float).Param("shots", Type::Int).Param("bolt", Type::Bool).State("Idle");
    Run(m);
    EventList list;
    // A binding names the object, the component, the operation and its arguments. The arguments
    // are built as std::string, float, int32_t and bool to match what the setters take.
    list.bindings.push_back({Handle<GameObject>(rifle), "Animator", "SetFloat", {std::string("aim"), 0.75f}});
    list.bindings.push_back(
        {Handle<GameObject>(rifle), "Animator", "SetInteger", {std::string("shots"), int32_t{4}}});
    list.bindings.push_back({Handle<GameObject>(rifle), "Animator", "SetBool", {std::string("bolt"), true}});
    // No frame runs between this call and the checks, so the setters have to take effect at once.
    list.Invoke();
    EXPECT_EQ(animator->GetFloat("aim"), 0.75f);
    EXPECT_EQ(animator->GetInteger("shots"), 4);
    EXPECT_TRUE(animator->GetBool("bolt"));
}

TEST_F(AnimatorTest, AStartStateTakesTheDefaultsPlaceAndAnUnknownOneLeavesTheDefault) {
    Machine m;
    m.Param("Death", Type::Trigger).State("Idle").State("Salute").State("Death");
    // Leads to Death from any state, so it also works from Salute, which no transition reaches.
    m.Go("*", "Death", "Death");
    animator->startState = "Salute";
    Run(m);
    app.RunFrame();
    EXPECT_EQ(State(), "Salute");
    animator->SetTrigger("Death");
    app.RunFrame();
    EXPECT_EQ(State(), "Death") << "the machine's transitions lead on from the start state";

    // Begins only now, so that it holds what the second animator reports.
    LogCapture log;
    GameObject* other = GameObject::Create("Other");
    Animator* second = other->AddComponent<Animator>();
    second->startState = "Wave";
    // Both animators share one controller, yet each keeps its own state: the first stays in Death
    // while this one starts in Idle.
    second->controller = m.Ref();
    app.RunFrame();
    EXPECT_EQ(std::string(second->CurrentStateInfo().name), "Idle");
    // The message begins with the object's name, so a reader of the log can tell which animator
    // has the wrong start state.
    EXPECT_NE(
        std::find(log.lines.begin(), log.lines.end(), "Other: Animator has no state \"Wave\" to start in"),
        log.lines.end());
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsItsStateOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "may restart itself" : "may not restart itself");
        Machine m;
        m.Param("Death", Type::Trigger)
            .State("Idle", MakeClip("Idle", 1, true))
            .State("Death", MakeClip("Death", 2, false));
        m.Go("*", "Death", "Death").canTransitionToSelf = toSelf;
        Run(m);
        animator->SetTrigger("Death");
        // Half a second puts Death about a quarter of the way through its 2 s clip, so a restart
        // shows clearly as a drop in time.
        app.RunFrames(30);
        ASSERT_EQ(State(), "Death");
        const float before = Time();
        animator->SetTrigger("Death");
        app.RunFrame();
        // A transition is taken at the end of a frame, so a restarted state is still at exactly 0.
        // Without a restart the clock has simply moved on.
        if (toSelf)
            EXPECT_FLOAT_EQ(Time(), 0.0f);
        else
            EXPECT_GT(Time(), before);
    }
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateIsTriedAsEachPassGoesByIt) {
    struct Case {
        int setAtFrame;
        int leavesAtFrame;
    };
    // Exit time 0.5 of a 1 s loop: the transition can happen at 0.5 s (frame 30), 1.5 s (frame 90), ...
    // A condition that comes true on the frame the pass went by, or later, waits for the next pass.
    for (Case c : {Case{12, 30}, Case{30, 90}, Case{36, 90}}) {
        SCOPED_TRACE("condition set after frame " + std::to_string(c.setAtFrame));
        Machine m;
        m.Param("wave", Type::Bool).State("Idle", MakeClip("Idle", 1.0f, true)).State("Wave");
        auto& t = m.Go("Idle", "Wave", "wave");
        t.hasExitTime = true;
        t.exitTime = 0.5f;
        Run(m);
        app.RunFrames(c.setAtFrame);
        animator->SetBool("wave", true);
        // The helper counts from the moment the condition is set, so the frames already run are
        // added. Set after frame 36, the state is left 54 frames later, at frame 90.
        EXPECT_EQ(c.setAtFrame + FramesUntilLeaving("Idle"), c.leavesAtFrame);
        EXPECT_EQ(State(), "Wave");
    }
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoPosesOverItsDuration) {
    GameObject* arm = GameObject::Create("Arm", &rifle->transform());
    // Placed before the controller starts, so this height of 2 is the rest pose that undriven
    // channels return to.
    arm->transform().SetLocalPosition({0, 2, 0});
    // Two equal keys hold a value steady. MakeClip adds keys segment by segment, so a single key
    // would leave the curve empty.
    auto low = MakeClip("Low", 1, true, "Arm", ClipProperty::LocalPosition, 0, {{0, 0}, {1, 0}});
    auto high = MakeClip("High", 1, true, "Arm", ClipProperty::LocalPosition, 0, {{0, 1}, {1, 1}});
    // High also lifts the arm; Low leaves the height at rest, so the blend mixes rest and clip there.
    high->curves[0].has[1] = true;
    high->curves[0].channels[1] = AnimationCurve::Constant(0, 1, 4);
    // Only High drives the hand: the weight it lacks is the rest pose's.
    GameObject* hand = GameObject::Create("Hand", &arm->transform());
    // Borrows MakeClip for its curve alone: the curve is copied into High before the temporary
    // clip goes away.
    high->curves.push_back(
        MakeClip("", 1, true, "Arm/Hand", ClipProperty::LocalScale, 0, {{0, 3}, {1, 3}})->curves[0]);
    Machine m;
    m.Param("Raise", Type::Trigger).State("Low", low).State("High", high);
    m.Go("Low", "High", "Raise").duration = 0.5f;
    Run(m);
    app.RunFrame();
    EXPECT_NEAR(arm->transform().localPosition().x, 0, 1e-5f);
    EXPECT_NEAR(arm->transform().localPosition().y, 2, 1e-5f);

    animator->SetTrigger("Raise");
    // This frame only takes the transition; the fade's time counts from the next one.
    app.RunFrame();
    app.RunFrames(15);  // a quarter second into the half-second fade
    // Both poses weigh one half here. The arm's x is halfway from 0 to 1, its height is halfway
    // from rest 2 to the clip's 4, and the hand's scale is halfway from rest 1 to 3.
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(arm->transform().localPosition().y, 3.0f, 1e-3f);
    EXPECT_NEAR(hand->transform().localScale().x, 2.0f, 1e-3f);
    // Thirty frames complete the half second, so the pose is High's alone, with no trace of the
    // rest pose.
    app.RunFrames(15);
    EXPECT_NEAR(hand->transform().localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(arm->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(arm->transform().localPosition().y, 4.0f, 1e-5f);
}

TEST_F(AnimatorTest, TimeScaleZeroAndDisablingFreezeIt) {
    GameObject* arm = GameObject::Create("Arm", &rifle->transform());
    Machine m;
    m.Param("Go", Type::Trigger)
        .State("Swing", MakeClip("Swing", 2, true, "Arm", ClipProperty::LocalRotation, 0, {{0, 0}, {2, 90}}))
        .State("Other");
    m.Go("Swing", "Other", "Go");
    Run(m);
    app.RunFrames(30);
    const float time = Time();
    const Quat pose = arm->transform().localRotation();

    // In front of :: the compiler looks only for types and namespaces, so this names the engine's
    // Time class and not the fixture's Time() method.
    Time::SetTimeScale(0);
    animator->SetTrigger("Go");
    app.RunFrames(30);
    EXPECT_EQ(State(), "Swing") << "no transition is taken while frozen";
    EXPECT_FLOAT_EQ(Time(), time);
    EXPECT_EQ(arm->transform().localRotation(), pose);

    // Time runs again before the animator is disabled, so the second freeze can come only from the
    // disabling.
    Time::SetTimeScale(1);
    // The trigger set during the freeze would otherwise still be waiting and take the machine to
    // Other once it runs again.
    animator->ResetTrigger("Go");
    animator->SetEnabled(false);
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(Time(), time);
    EXPECT_EQ(arm->transform().localRotation(), pose);

    animator->SetEnabled(true);
    app.RunFrame();
    // One frame of a 2 s clip adds 1/120 to the normalised time. Catching up on the 30 disabled
    // frames would have added another 0.25.
    EXPECT_NEAR(Time(), time + kFrame / 2, 1e-5f) << "it carries on where it stopped";
}

TEST_F(AnimatorTest, FarAndSmallInTheDrawnViewItPosesLessOftenButKeepsItsClock) {
    GameObject* arm = GameObject::Create("Arm", &rifle->transform());
    Machine m;
    // The arm turns 0.75 degrees a frame, so each posed frame changes its rotation. The four cases
    // run 48 frames or 0.8 s in all, which stays inside the first pass of the loop.
    m.State("Swing", MakeClip("Swing", 2, true, "Arm", ClipProperty::LocalRotation, 0, {{0, 0}, {2, 90}}));
    Run(m);
    // Posed frames out of 12, with the body 2 m tall seen across so many pixels (none: nothing draws).
    struct Case {
        float pixels;
        int posed;
    };
    // The cases share one running animator. At 200 pixels it poses on each frame, at 40 on half of
    // them and at 10 on a quarter.
    for (const Case c : {Case{0, 12}, Case{200, 12}, Case{40, 6}, Case{10, 3}}) {
        // The eye is 100 m away and the body 2 m tall, so its size on screen is the scale times
        // 2/100. Solved for the scale, that is pixels times 50: 40 pixels need 2000.
        if (c.pixels > 0)
            ViewDetail::Set(ViewDetail::Eye{Vec3(0, 0, -100), c.pixels * 50.0f});
        else
            ViewDetail::Clear();
        int posed = 0;
        for (int frame = 0; frame < 12; ++frame) {
            const Quat before = arm->transform().localRotation();
            const float time = Time();
            app.RunFrame();
            EXPECT_GT(Time(), time) << "the clock runs every frame";
            // Counted by its effect: a frame that leaves the rotation untouched was not posed.
            if (arm->transform().localRotation() != before) ++posed;
        }
        EXPECT_EQ(posed, c.posed) << c.pixels << " pixels";
    }
    // The view is set through static calls and does not belong to this test's objects, so it is
    // cleared before the test ends.
    ViewDetail::Clear();
}

TEST_F(AnimatorTest, AnimationEventsCallOperationsOnTheObjectAtTheirClipTime) {
    auto* log = rifle->AddComponent<EventLog>();
    auto fire = MakeClip("Fire", 0.3f, false);
    // One event at the very start, one inside and one exactly at the end, to cover both edges of
    // the clip. Step takes no argument, so its event carries none.
    fire->events = {{0.0f, "Step", {}}, {0.1f, "Hit", int32_t{7}}, {0.3f, "Step", {}}};
    auto idle = MakeClip("Idle", 1.0f, true);
    // The second event names an operation no component here offers. It must neither reach the log
    // nor keep Hit from being called at the same moment.
    idle->events = {{0.5f, "Hit", int32_t{1}}, {0.5f, "NobodyListens", {}}};
    Machine m;
    // Fire is added first, so the machine starts in it and its events play without a trigger.
    m.Param("Shoot", Type::Trigger).State("Fire", fire).State("Idle", idle);
    auto& back = m.Go("Fire", "Idle");
    back.hasExitTime = true;
    m.Go("Idle", "Fire", "Shoot");
    Run(m);

    app.RunFrame();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step"})) << "an event at 0 fires on entry";
    // Five frames in all reach 0.083 s, short of the event at 0.1 s; the sixth lands on it.
    app.RunFrames(4);
    EXPECT_EQ(log->calls.size(), 1u);
    app.RunFrame();  // 0.1 s
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step", "Hit 7"}));
    app.RunFrames(12);  // to 0.3 s: the end event, and the switch to Idle
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step", "Hit 7", "Step"}));
    ASSERT_EQ(State(), "Idle");

    // A looping clip fires its events on every pass: at 0.5 s and 1.5 s of Idle.
    log->calls.clear();
    // Two seconds from the switch to Idle cover two passes of its 1 s loop.
    app.RunFrames(60 * 2);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit 1", "Hit 1"}));

    // Re-entering a state fires its events again.
    log->calls.clear();
    animator->SetTrigger("Shoot");
    // One frame takes the transition and 18 play the 0.3 s clip. The one left over is far too
    // short to reach Idle's event at 0.5 s.
    app.RunFrames(20);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step", "Hit 7", "Step"}));
}

TEST_F(AnimatorTest, PlayAndCrossFadeByStateName) {
    Machine m;
    m.State("Idle", MakeClip("Idle", 1, true)).State("Reload", MakeClip("Reload", 2, false));
    Run(m);
    // Play switches at once, without a frame or a fade. Its second argument is a normalised time:
    // 0.5 starts the 2 s clip one second in.
    animator->Play("Reload", 0.5f);
    EXPECT_EQ(State(), "Reload");
    EXPECT_FLOAT_EQ(Time(), 0.5f);

    animator->CrossFade("Idle", 0.2f);
    EXPECT_EQ(animator->NextStateInfo().name, "Idle");
    animator->CrossFade("Idle", 0.2f);  // already fading there: nothing changes
    // Twelve frames are exactly the 0.2 s of the first call, so the fade ends on time only if the
    // repeated call did not restart it.
    app.RunFrames(12);
    EXPECT_EQ(State(), "Idle");
    animator->CrossFade("Idle", 0.2f);  // already there
    EXPECT_FALSE(animator->IsInTransition());
}

// Content binds these operations in event lists (a button, a waypoint, a scene event).
TEST_F(AnimatorTest, TriggersAndStatesByOperationName) {
    Machine m;
    m.Param("Action", Type::Trigger).State("Idle").State("Cower").State("HandsUp");
    m.Go("Idle", "Cower", "Action");
    Run(m);
    // A trigger only marks the parameter; the state changes in the next frame. Play, further down,
    // needs no frame.
    EXPECT_TRUE(CallOperation(*rifle, "Animator", "SetTrigger", std::string("Action")));
    app.RunFrame();
    EXPECT_EQ(State(), "Cower");
    // No transition leads to HandsUp, so only Play can reach it. The start time is left out here,
    // and the name alone is enough.
    EXPECT_TRUE(CallOperation(*rifle, "Animator", "Play", std::string("HandsUp")));
    EXPECT_EQ(State(), "HandsUp");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
    Machine m;
    m.Param("Shoot", Type::Trigger).Param("finished", Type::Bool).State("Idle");
    Run(m);
    LogCapture log;
    // The same wrong name three times gives one log line. With one line each from the three calls
    // that follow, that makes the four expected.
    for (int i = 0; i < 3; ++i) animator->SetTrigger("Sh00t");
    animator->SetFloat("finished", 1);
    // Reading with the wrong type gives false and is logged just as a wrong setter is.
    EXPECT_FALSE(animator->GetBool("Shoot"));
    animator->Play("Nowhere");
    // Stops the test if the count is wrong, because the checks below index into the lines.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "Rifle: Animator has no parameter \"Sh00t\"");
    EXPECT_EQ(log.lines[1], "Rifle: Animator parameter \"finished\" is a bool, not a float");
    EXPECT_EQ(log.lines[2], "Rifle: Animator parameter \"Shoot\" is a trigger, not a bool");
    EXPECT_EQ(log.lines[3], "Rifle: Animator has no state \"Nowhere\"");
    EXPECT_EQ(State(), "Idle");

    // Without a controller nothing runs, and nothing breaks.
    animator->controller = {};
    animator->SetTrigger("Shoot");
    app.RunFrame();
    EXPECT_EQ(animator->CurrentStateInfo().name, "");
}

TEST_F(AnimatorTest, AnotherControllerStartsAfreshInItsDefaultState) {
    Machine first;
    first.Param("speed", Type::Float, 2).State("A").State("B");
    // Index 1 is B, the second state added, so the start state need not be the first.
    first.c->defaultState = 1;
    Run(first);
    // Changes the animator's own value; the controller keeps its default of 2.
    animator->SetFloat("speed", 5);
    app.RunFrames(10);
    EXPECT_EQ(State(), "B");

    Machine second;
    // The same parameter name and default as before, so a value carried over would show up as 5
    // instead of 2.
    second.Param("speed", Type::Float, 2).State("C");
    Run(second);
    // No frame has run since the switch: asking for the state is enough to see the new machine at
    // its start.
    EXPECT_EQ(State(), "C");
    EXPECT_FLOAT_EQ(Time(), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2);
}

}  // namespace
}  // namespace ls::test
