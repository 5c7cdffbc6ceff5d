// Hook order and counts through creation, activation, disabling and destruction.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

using Lines = std::vector<std::string>;

// Creation hooks run inside AddComponent, before any frame, so the first check needs no RunFrame.
// The later checks pass true to TakeJournal, because by default it drops the OnFixedUpdate,
// OnUpdate and OnLateUpdate lines.
TEST_F(CoreTest, ObjectCreatedActiveRunsCreateEnableAtOnceAndStartOnItsFirstFrame) {
    GameObject* o = GameObject::Create("A");
    MakeRecorder("a", o);
    EXPECT_EQ(TakeJournal(), (Lines{"a.OnCreate", "a.OnEnable"}));
    app.RunFrame();
    // 1/60 s is less than one 0.02 s physics step: the first frame has none.
    EXPECT_EQ(TakeJournal(true), (Lines{"a.OnStart", "a.OnUpdate", "a.OnLateUpdate"}));
    // Two frames make 2/60 = 0.033 s, which passes the 0.02 s mark once: this frame holds one
    // physics step.
    app.RunFrame();
    EXPECT_EQ(TakeJournal(true), (Lines{"a.OnFixedUpdate", "a.OnUpdate", "a.OnLateUpdate"}))
        << "OnStart runs once";
}

TEST_F(CoreTest, ObjectCreatedInactiveRunsNothingUntilActivated) {
    GameObject* o = GameObject::Create("A");
    // Switched off before the recorder is added; on an active object OnCreate and OnEnable would
    // already have run when MakeRecorder returns.
    o->SetActive(false);
    Recorder* r = MakeRecorder("a", o);
    app.RunFrames(3);
    EXPECT_EQ(TakeJournal(true), Lines{});
    EXPECT_EQ(r->updates, 0);
    o->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"a.OnCreate", "a.OnEnable"}));
    app.RunFrame();
    // The frame hooks ran too, but the default filter leaves them out, so OnStart stands alone.
    EXPECT_EQ(TakeJournal(), Lines{"a.OnStart"});
    // No frame runs between the two calls: OnDisable and OnEnable come from inside SetActive
    // itself.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"a.OnDisable", "a.OnEnable"})) << "OnCreate and OnStart never repeat";
}

// An object switched off from inside one of its own hooks must get none of the hooks still ahead.
// OnDisable answers an OnEnable that ran, so the OnCreate case has neither.
TEST_F(CoreTest, DeactivatedInsideAHookStopsTheRemainingHooks) {
    struct Case {
        const char* hook;
        Lines expected;
    };
    const Case cases[] = {
        {"OnCreate", {"a.OnCreate"}},
        {"OnEnable", {"a.OnCreate", "a.OnEnable", "a.OnDisable"}},
        {"OnStart", {"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        GameObject* o = GameObject::Create("A");
        // The object stays inactive until actIn and action are set; otherwise OnCreate would have
        // passed before the recorder knew what to do in it.
        o->SetActive(false);
        Recorder* r = MakeRecorder("a", o);
        r->actIn = c.hook;
        // Recorder writes the hook's line before it runs the action, so "a.OnStart" stands ahead
        // of the "a.OnDisable" it causes.
        r->action = [](Recorder& self) { self.gameObject().SetActive(false); };
        o->SetActive(true);
        app.RunFrames(2);
        EXPECT_EQ(TakeJournal(), c.expected);
        EXPECT_EQ(r->updates, 0);
        // The object goes before the next case starts, and the lines its destruction writes are
        // thrown away, so each case begins with an empty journal.
        app.DestroyImmediate(o);
        TakeJournal(true);
    }
}

TEST_F(CoreTest, ActivationCascadesThroughChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    MakeRecorder("p", parent);
    MakeRecorder("c", child);
    TakeJournal();

    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // The parent's state changes what the child is in effect, not the child's own flag, which is
    // what lets the child come back with the parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // A child toggled under an inactive parent stays inactive and hears nothing.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_EQ(TakeJournal(), Lines{});
    // Leaves the child's own flag off, so that the parent's activation below has something to
    // skip.
    child->SetActive(false);

    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), Lines{"p.OnEnable"}) << "the child's own flag is still off";
    child->SetActive(true);
    EXPECT_EQ(TakeJournal(), Lines{"c.OnEnable"});
}

// OnCreate follows the object's activation, while OnEnable and OnStart wait until the component
// itself is enabled.
TEST_F(CoreTest, DisabledComponentGetsNoFrameHooksButStillIsCreated) {
    GameObject* o = GameObject::Create("A");
    o->SetActive(false);
    Recorder* r = MakeRecorder("a", o);
    r->SetEnabled(false);
    o->SetActive(true);
    app.RunFrames(2);
    EXPECT_EQ(TakeJournal(true), Lines{"a.OnCreate"});
    r->SetEnabled(true);
    app.RunFrame();
    // Three frames make 0.05 s. The step at 0.02 s fell in the second frame, while the recorder
    // was disabled, and the one at 0.04 s falls in this frame, hence a single OnFixedUpdate.
    EXPECT_EQ(TakeJournal(true),
              (Lines{"a.OnEnable", "a.OnStart", "a.OnFixedUpdate", "a.OnUpdate", "a.OnLateUpdate"}));
    r->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), Lines{"a.OnDisable"});
}

// Destroy only marks the object: the rest of the frame's hooks still run for it and its child.
// Then both get OnDisable before either gets OnDestroy, parent first.
TEST_F(CoreTest, DestructionDuringAHookWaitsForTheEndOfTheFrame) {
    GameObject* o = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", &o->transform());
    Recorder* r = MakeRecorder("a", o);
    MakeRecorder("b", child);
    // The raw pointers dangle once the objects are gone, so the checks after the frame go through
    // handles.
    Handle<GameObject> handle(o);
    Handle<Recorder> recorder(r);
    Handle<GameObject> childHandle(child);
    // Uses up OnStart, which would otherwise show in the frame under test.
    app.RunFrame();
    TakeJournal(true);

    r->actIn = "OnUpdate";
    r->action = [](Recorder& self) { Destroy(&self.gameObject()); };
    app.RunFrame();
    EXPECT_EQ(TakeJournal(true),
              (Lines{"a.OnFixedUpdate", "b.OnFixedUpdate", "a.OnUpdate", "b.OnUpdate", "a.OnLateUpdate",
                     "b.OnLateUpdate", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(app.objectCount(), 0u);
    app.RunFrame();
    EXPECT_EQ(TakeJournal(true), Lines{});
}

// Both objects have the same slot index, so a handle must tell them apart by more than that, or
// the old one would point at the new object.
TEST_F(CoreTest, HandleOfAReusedSlotStaysNull) {
    Handle<GameObject> old(GameObject::Create("old"));
    app.DestroyImmediate(old.Get());
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_EQ(fresh->id().index, old.id().index) << "the slot is reused";
    EXPECT_FALSE(old);
}

TEST_F(CoreTest, DelayedDestructionCountsScaledTimeEvenWhileInactive) {
    Handle<GameObject> o(GameObject::Create("A"));
    // 0.5 s is 30 frames at 60 a second: 29 frames leave the object alive, the 100 frozen ones add
    // nothing, and one more reaches the deadline. Deactivating it afterwards does not stop the
    // countdown.
    Destroy(o.Get(), 0.5f);
    o->SetActive(false);
    app.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(o);
    Time::SetTimeScale(0);
    app.RunFrames(100);
    EXPECT_TRUE(o) << "no scaled time passed";
    Time::SetTimeScale(1);
    app.RunFrames(1);
    EXPECT_FALSE(o);
}

TEST_F(CoreTest, ComponentDestroyedAloneLeavesItsObject) {
    GameObject* o = GameObject::Create("A");
    Recorder* r = MakeRecorder("a", o);
    Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "a component awaiting destruction is not found";
    app.RunFrame();
    // Without an OnStart line: the component was already marked for destruction when its first
    // frame began.
    EXPECT_EQ(TakeJournal(), (Lines{"a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(o->components().empty());
}

TEST_F(CoreTest, ComponentsRunInCreationOrderAndNewOnesStartNextFrame) {
    GameObject* o = GameObject::Create("A");
    Recorder* a = MakeRecorder("a", o);
    app.RunFrame();
    TakeJournal(true);
    a->actIn = "OnUpdate";
    // The new recorder goes on the same object while that object's OnUpdate is running, so the
    // engine must cope with a component list that grows under it.
    a->action = [this](Recorder& self) { MakeRecorder("b", &self.gameObject()); };
    app.RunFrame();
    // "b" is created and enabled on the spot, but gets no OnLateUpdate in this frame, since its
    // OnStart has not run yet.
    EXPECT_EQ(TakeJournal(true),
              (Lines{"a.OnFixedUpdate", "a.OnUpdate", "b.OnCreate", "b.OnEnable", "a.OnLateUpdate"}));
    app.RunFrame();
    EXPECT_EQ(TakeJournal(true), (Lines{"b.OnStart", "a.OnFixedUpdate", "b.OnFixedUpdate", "a.OnUpdate",
                                        "b.OnUpdate", "a.OnLateUpdate", "b.OnLateUpdate"}));
}

TEST_F(CoreTest, SceneChangeKeepsOnlySurvivors) {
    GameObject* keep = GameObject::Create("Keep");
    keep->SetSurvivesSceneChange(true);
    // The child does not set the flag itself; it survives because its root does.
    GameObject::Create("Child", &keep->transform());
    Handle<GameObject> gone(GameObject::Create("Gone"));
    app.DestroySceneObjects();
    EXPECT_FALSE(gone);
    // One root, not two: the child is reached through its parent's path.
    ASSERT_EQ(app.SceneRoots().size(), 1u);
    EXPECT_EQ(GameObject::Find("Keep/Child")->name(), "Child");
}

}  // namespace
}  // namespace ls::test
