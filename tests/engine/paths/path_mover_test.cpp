// The path mover on authored paths: speed and heading, waypoint events with their arguments, loop
// types, pause / resume / stop / speed changes, freezing, curves, the count of active movers, and the
// authored form.

#include "engine/paths/path_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace ls::test {
namespace {

/// Stands in for the game components that waypoint events call.
class Listener : public Component {
  public:
    // One line for each operation called, in call order, so a test can compare the whole sequence
    // at once.
    std::vector<std::string> calls;
    // Event bindings name their operation by text, so each method must be listed here under the
    // name the tests bind, such as "Reached".
    void Describe(Schema& s) {
        s.Operation("LevelFail", &Listener::LevelFail).Operation("Reached", &Listener::Reached);
        s.Operation("Note", &Listener::Note);
    }
    void LevelFail(int32_t seconds) { calls.push_back("LevelFail " + std::to_string(seconds)); }
    void Reached(int32_t waypoint) { calls.push_back(std::to_string(waypoint)); }
    void Note(std::string text) { calls.push_back(std::move(text)); }
};

// Compares each axis by itself, so a failure names the axis that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathMoverTest : public ::testing::Test {
  protected:
    // The body runs after the member initialisers below, so Runner already has its PathMover when
    // the path components are registered.
    PathMoverTest() { RegisterPathComponents(); }
    // Declared before the objects: members are built in this order, and the initialisers below
    // create objects and components that need a running application.
    Application app;
    GameObject* gsm = GameObject::Create("GameState");
    Listener* listener = gsm->AddComponent<Listener>();
    GameObject* runner = GameObject::Create("Runner");
    PathMover* mover = runner->AddComponent<PathMover>();

    /// A path whose waypoints are child objects at `points`.
    Path* ChildPath(std::initializer_list<Vec3> points, bool closed = false) {
        // Route keeps the pose it is created with, and each call makes a new Route, so a test can
        // give the mover a fresh path for each case.
        GameObject* route = GameObject::Create("Route");
        for (Vec3 p : points) GameObject::Create("Waypoint", &route->transform())->transform().SetPosition(p);
        Path* path = route->AddComponent<Path>();
        path->closed = closed;
        return path;
    }
    /// Every waypoint reached calls Listener.Reached with its index.
    void ReportWaypoints(int count) {
        // Replaces every list, so bindings left by an earlier case are dropped and each waypoint
        // calls Reached once.
        mover->waypointEvents.assign(static_cast<std::size_t>(count), EventList{});
        for (int i = 0; i < count; ++i)
            mover->waypointEvents[static_cast<std::size_t>(i)].Add(gsm, "Reached", int32_t{i});
    }
    Vec3 Position() const { return runner->transform().position(); }
    // Frames in a time at 60 frames a second, rounded to the nearest: 1.9 s gives 114. Without the
    // added half, a product just under a whole number would lose a frame.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

TEST_F(PathMoverTest, MovesAtItsSpeedFacingTheWayItGoes) {
    mover->SetPath(ChildPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
    mover->speed = 2;
    mover->onComplete.Add(gsm, "Note", std::string("complete"));
    // Put far from the route first, so the check right after StartMove shows that the call itself
    // places the runner on the first waypoint, before a frame has run.
    runner->transform().SetPosition({50, 0, 50});
    mover->StartMove();
    ExpectNear(Position(), {0, 0, 0});

    struct Moment {
        float seconds;  // since StartMove
        Vec3 position;
        Vec3 forward;
        bool moving;
    };
    // Each leg is 10 m, 5 s at 2 m/s. At 5.5 s the runner has gone 11 m, which is 1 m into the
    // second leg, and the 20 m end at 10 s.
    const Moment moments[] = {
        {1.0f, {2, 0, 0}, kVec3Right, true},       {4.5f, {9, 0, 0}, kVec3Right, true},
        {5.5f, {10, 0, 1}, kVec3Forward, true},    {9.5f, {10, 0, 9}, kVec3Forward, true},
        {10.5f, {10, 0, 10}, kVec3Forward, false}, {12.0f, {10, 0, 10}, kVec3Forward, false},
    };
    int frame = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::to_string(m.seconds) + " s");
        // The frame counter carries on from one moment to the next, so the moments must stand in
        // rising order of time.
        for (; frame < Frames(m.seconds); ++frame) app.RunFrame();
        ExpectNear(Position(), m.position);
        ExpectNear(runner->transform().forward(), m.forward);
        EXPECT_EQ(mover->isMoving(), m.moving);
    }
    // The last moment is 2 s past the end of the route, time enough for a repeated call to show
    // up.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"complete"})) << "the end is announced once";
    EXPECT_EQ(mover->currentWaypoint(), 2);
}

// A level's runner: a waypoint event fails the mission with a number of seconds.
TEST_F(PathMoverTest, WaypointEventCallsItsOperationWithItsArgument) {
    mover->SetPath(ChildPath({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}));
    mover->speed = 3;
    // One list per waypoint, by index. The lists of 0 and 1 stay empty, so passing those waypoints
    // calls nothing.
    mover->waypointEvents.resize(3);
    mover->waypointEvents[2].Add(gsm, "LevelFail", int32_t{3});
    mover->onStart.Add(gsm, "Note", std::string("start"));
    mover->StartMove();
    // The start event is called inside StartMove, before a frame has run.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"start"}));
    // The last waypoint is 6 m away, 2 s at 3 m/s: nothing more may be called by 1.9 s, and at 2.1
    // s the event has come once.
    app.RunFrames(Frames(1.9f));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"start"}));
    app.RunFrames(Frames(0.2f));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"start", "LevelFail 3"}));
}

TEST_F(PathMoverTest, LoopTypesAtTheEndOfThePath) {
    struct Case {
        PathLoopType loop;
        bool closed;
        float seconds;
        std::vector<std::string> reached;
        Vec3 position;
        bool moving;
    };
    // Sides of 4 m at 4 m/s: a waypoint a second; a closed path's way home is 4√2 m (1.414 s).
    const Case cases[] = {
        {PathLoopType::None, false, 3.0f, {"0", "1", "2"}, {4, 0, 4}, false},
        {PathLoopType::Loop, false, 2.5f, {"0", "1", "2", "0"}, {2, 0, 0}, true},  // jumps back to the start
        {PathLoopType::Loop, true, 4.0f, {"0", "1", "2", "0"}, {2.343f, 0, 0}, true},
        {PathLoopType::PingPong, false, 3.5f, {"0", "1", "2", "1"}, {2, 0, 0}, true},
        {PathLoopType::PingPong, false, 5.5f, {"0", "1", "2", "1", "0", "1"}, {4, 0, 2}, true},
        {PathLoopType::None, true, 4.0f, {"0", "1", "2", "0"}, {0, 0, 0}, false},  // once round, home
    };
    // The distance gone gives the expected place. The open loop covers 10 m in 2.5 s: one lap of 8
    // m, then 2 m along the first side. The closed loop covers 16 m: a lap of 13.657 m leaves
    // 2.343 m. Ping-pong covers 14 m in 3.5 s: 8 m out and 6 m back, which is 2 m short of the
    // start.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.loop)) + (c.closed ? " closed" : " open"));
        // Listener and mover are shared by the cases, and a looping case leaves the mover still
        // running, so the record is emptied and StartMove begins a new run.
        listener->calls.clear();
        mover->SetPath(ChildPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, c.closed));
        mover->speed = 4;
        mover->loopType = c.loop;
        ReportWaypoints(3);
        mover->StartMove();
        // In the closed case without a loop, coming home reports waypoint 0 a second time and ends
        // the run after 13.657 m, about 3.4 s, well before the 4 s are over.
        app.RunFrames(Frames(c.seconds));
        EXPECT_EQ(listener->calls, c.reached);
        ExpectNear(Position(), c.position, 2e-3f);
        EXPECT_EQ(mover->isMoving(), c.moving);
    }
}

// Speeds far past a route's length a frame: a frame's work stays within one lap, whole laps bring the
// mover back where it was, and it never leaves the route.
TEST_F(PathMoverTest, AnySpeedEndsTheFrameOnTheRoute) {
    struct Case {
        PathLoopType loop;
        float speed;
        Vec3 position;  // after one frame of 1/60 s
    };
    // Segments of 13 m: a lap of the open route is 26 m, there and back 52 m. 60 * 65 m is 2.5 laps
    // of a loop: halfway along; 60 * 78 m is 1.5 ping-pong laps: at the far end.
    const Case cases[] = {
        {PathLoopType::Loop, 60 * 65.0f, {13, 0, 0}}, {PathLoopType::PingPong, 60 * 78.0f, {13, 0, 13}},
        {PathLoopType::None, 1e10f, {13, 0, 13}},     {PathLoopType::Loop, 1e10f, {}},
        {PathLoopType::PingPong, 1e10f, {}},          {PathLoopType::Loop, 3e38f, {}},
        {PathLoopType::PingPong, 3e38f, {}},
    };
    // At 60 * 65 m/s a frame covers 65 m: two laps of 26 m and 13 m more, the corner. At 60 * 78
    // m/s it covers 78 m: once there and back, 52 m, and 26 m more, the far end.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.loop)) + " at " + std::to_string(c.speed));
        mover->SetPath(ChildPath({{0, 0, 0}, {13, 0, 0}, {13, 0, 13}}));
        mover->loopType = c.loop;
        mover->speed = c.speed;
        mover->StartMove();
        app.RunFrame();
        const Vec3 at = Position();
        // Tests the box around both segments, with a millimetre to spare on x and z. A position
        // that is not a number fails it too, since comparisons with one are false.
        EXPECT_TRUE(at.y == 0 && at.x >= -1e-3f && at.x <= 13.001f && at.z >= -1e-3f && at.z <= 13.001f)
            << at.x << " " << at.z;
        // At the huge speeds a float cannot tell where in a lap the frame ends, so the listed
        // position is compared for the first two cases alone.
        if (c.speed < 1e6f) ExpectNear(at, c.position, 0.05f);
        // Without a loop one frame is enough to finish the route; the other types keep going
        // whatever the speed.
        EXPECT_EQ(mover->isMoving(), c.loop != PathLoopType::None);
    }
}

TEST_F(PathMoverTest, PauseResumeStopAndChangeSpeed) {
    mover->SetPath(ChildPath({{0, 0, 0}, {100, 0, 0}}));
    mover->speed = 6;
    mover->StartMove();
    app.RunFrames(60);
    ExpectNear(Position(), {6, 0, 0});

    // A pause without a time lasts until Resume. The run is not over meanwhile, so isMoving stays
    // true together with isPaused.
    mover->Pause();
    app.RunFrames(60);
    ExpectNear(Position(), {6, 0, 0});
    EXPECT_TRUE(mover->isPaused());
    EXPECT_TRUE(mover->isMoving());
    mover->Resume();
    // Half a second at 6 m/s adds 3 m to the 6 m gone before; the paused second adds nothing.
    app.RunFrames(30);
    ExpectNear(Position(), {9, 0, 0});

    // A timed pause resumes by itself, in scaled time, and goes on from the next frame.
    mover->Pause(1.0f);
    // The pause of 1 s is 60 frames: after 55 it still holds, after 65 it is over.
    app.RunFrames(55);
    EXPECT_TRUE(mover->isPaused());
    ExpectNear(Position(), {9, 0, 0});
    app.RunFrames(10);
    EXPECT_FALSE(mover->isPaused());
    // Of the 65 frames 4 or 5 are left for moving, at 0.1 m each, so x is about 9.4 or 9.5; the
    // bounds accept either.
    EXPECT_GT(Position().x, 9.35f);
    EXPECT_LT(Position().x, 9.55f);

    // The frame in which the pause ended is not fixed, so the next distances are measured from
    // here. At 12 m/s, 30 frames add 6 m.
    const float x = Position().x;
    mover->ChangeSpeed(12);
    app.RunFrames(30);
    ExpectNear(Position(), {x + 6, 0, 0});

    // Stop ends the run where it is: Resume does not move it, StartMove sets off from the first waypoint.
    mover->Stop();
    mover->Resume();
    app.RunFrames(30);
    ExpectNear(Position(), {x + 6, 0, 0});
    EXPECT_FALSE(mover->isMoving());
    mover->StartMove();
    // No frame has run since StartMove: the jump back to the first waypoint is part of the call.
    ExpectNear(Position(), {0, 0, 0});
}

TEST_F(PathMoverTest, StandsStillAtTimeScaleZeroAndWhileDisabled) {
    mover->SetPath(ChildPath({{0, 0, 0}, {100, 0, 0}}));
    mover->speed = 6;
    mover->StartMove();
    // Set after StartMove, so the run is under way and stands still because no scaled time passes.
    Time::SetTimeScale(0);
    app.RunFrames(30);
    ExpectNear(Position(), {0, 0, 0});
    // 60 frames at half scale are 0.5 s of scaled time, 3 m at 6 m/s.
    Time::SetTimeScale(0.5f);
    app.RunFrames(60);
    ExpectNear(Position(), {3, 0, 0});
    Time::SetTimeScale(1);
    // Disabling keeps the run and its place: once enabled again the mover goes on from 3 m without
    // a new StartMove.
    mover->SetEnabled(false);
    app.RunFrames(30);
    ExpectNear(Position(), {3, 0, 0});
    mover->SetEnabled(true);
    app.RunFrames(30);
    ExpectNear(Position(), {6, 0, 0});
}

// The survival mode ends when no path mover is left on the field.
TEST_F(PathMoverTest, CountsTheMoversEnabledOnActiveObjects) {
    // The fixture's own mover on Runner is the one counted.
    EXPECT_EQ(PathMover::ActiveCount(), 1);
    GameObject* second = GameObject::Create("Prisoner");
    PathMover* other = second->AddComponent<PathMover>();
    EXPECT_EQ(PathMover::ActiveCount(), 2) << "moving or not";
    // Either switch takes a mover out of the count: its object being inactive, or the component
    // itself being disabled.
    runner->SetActive(false);
    EXPECT_EQ(PathMover::ActiveCount(), 1);
    other->SetEnabled(false);
    EXPECT_EQ(PathMover::ActiveCount(), 0);
    other->SetEnabled(true);
    runner->SetActive(true);
    EXPECT_EQ(PathMover::ActiveCount(), 2);
    // Destroy takes effect with the frame, so the mover still counts until RunFrame has run.
    Destroy(second);
    EXPECT_EQ(PathMover::ActiveCount(), 2);
    app.RunFrame();
    EXPECT_EQ(PathMover::ActiveCount(), 1);
    GameObject* dormant = GameObject::CreateDormant("Template");
    dormant->AddComponent<PathMover>();
    EXPECT_EQ(PathMover::ActiveCount(), 1) << "a template is not on the field";
}

TEST_F(PathMoverTest, CurvedPathPassesThroughItsWaypointsWithoutSharpTurns) {
    Path* path = ChildPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    path->curved = true;
    mover->SetPath(path);
    mover->speed = 5;
    std::vector<Vec3> atWaypoint;
    ReportWaypoints(3);
    // Waypoint 0 is reported inside this call, before the loop starts. That is why three calls
    // leave two recorded positions.
    mover->StartMove();
    float sharpest = 0;
    Quat heading = runner->transform().rotation();
    bool leftTheStraight = false;
    // 300 frames are 5 s, or 25 m at this speed; the bound keeps the loop finite if the mover
    // should not finish.
    for (int frame = 0; frame < 300 && mover->isMoving(); ++frame) {
        std::size_t before = listener->calls.size();
        app.RunFrame();
        // A frame that adds a call is one in which a waypoint was reached. At 5 m/s a frame covers
        // 0.083 m, hence the tolerance of 0.1 m for the middle one.
        if (listener->calls.size() > before) atWaypoint.push_back(Position());
        // Compares the headings of neighbouring frames and keeps the largest turn between two of
        // them.
        sharpest = std::max(sharpest, Angle(heading, runner->transform().rotation()));
        heading = runner->transform().rotation();
        Vec3 p = Position();
        // Looks at the first leg away from both its ends. The straight route has z = 0 there, so
        // an offset of more than 0.05 m shows the bend.
        leftTheStraight = leftTheStraight || (p.x > 0.5f && p.x < 9.5f && std::abs(p.z) > 0.05f);
    }
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"0", "1", "2"}));
    ASSERT_EQ(atWaypoint.size(), 2u);
    ExpectNear(atWaypoint[0], {10, 0, 0}, 0.1f);  // within a frame's travel
    ExpectNear(atWaypoint[1], {10, 0, 10});
    EXPECT_LT(sharpest, 20.0f) << "a straight path would turn 90 degrees in one frame";
    EXPECT_TRUE(leftTheStraight) << "the curve bends away from the straight line";
}

TEST_F(PathMoverTest, PointsAreInThePathsSpaceAndHeadingCanStayLevel) {
    GameObject* hill = GameObject::Create("Hill");
    hill->transform().SetPosition({100, 0, 0});
    hill->transform().SetRotation(Euler(0, 90, 0));
    Path* path = hill->AddComponent<Path>();
    path->points = {{0, 0, 0}, {0, 5, 10}};
    EXPECT_EQ(path->WaypointCount(), 2);
    // The turn of 90 degrees about y takes the point's z of 10 to x, and the hill adds 100: (0, 5,
    // 10) becomes (110, 5, 0).
    ExpectNear(path->WaypointPosition(1), {110, 5, 0});

    mover->SetPath(path);
    mover->StartMove();
    ExpectNear(runner->transform().forward(), kVec3Right);  // upright while climbing
    mover->levelHeading = false;
    // Started again so that the heading is set anew with the changed option, this time along the
    // slope.
    mover->StartMove();
    ExpectNear(runner->transform().forward(), Normalized(Vec3{10, 5, 0}));
}

TEST_F(PathMoverTest, PathsItCannotFollowAreLoggedOrEndAtOnce) {
    std::vector<std::string> log;
    // The sink writes to the local list by reference, so the previous one is put back before the
    // test returns.
    LogSink previous = SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    mover->StartMove();
    mover->SetPath(GameObject::Create("Empty")->AddComponent<Path>());
    mover->StartMove();
    EXPECT_EQ(log, (std::vector<std::string>{"Runner: PathMover has no path to move along",
                                             "Runner: PathMover's path \"Empty\" has no waypoints"}));
    EXPECT_FALSE(mover->isMoving());
    EXPECT_TRUE(listener->calls.empty());

    // One waypoint, or all on one spot: placed there, and done.
    mover->SetPath(ChildPath({{3, 0, 3}, {3, 0, 3}}));
    // With Loop on a route of no length there is no distance to use up, so the run has to end by
    // itself instead of going round for ever.
    mover->loopType = PathLoopType::Loop;
    mover->onComplete.Add(gsm, "Note", std::string("complete"));
    // Only waypoint 0 gets a binding; a visit to the second waypoint would add no line.
    ReportWaypoints(1);
    mover->StartMove();
    app.RunFrames(10);
    ExpectNear(Position(), {3, 0, 3});
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"0", "complete"}));
    EXPECT_FALSE(mover->isMoving());
    SetLogSink(previous);
}

// Objects by id, as a scene file gives them.
class SceneIds : public LoadContext {
  public:
    std::map<std::string, GameObject*> ids;
    GameObject* ResolveObject(std::string_view id) override {
        auto it = ids.find(std::string(id));
        // An id that is not in the map raises a content error, so a wrong reference makes the load
        // fail instead of giving null.
        if (it == ids.end()) throw ContentError(": no object #" + std::string(id));
        return it->second;
    }
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index) override {
        throw ContentError(": no asset " + std::string(path));
    }
};

TEST_F(PathMoverTest, AuthoredMoverStartsByItselfAndCallsItsBindings) {
    // Created dormant, so the fields can be loaded before the mover comes to life; moveOnStart
    // then acts on the loaded path and speed after Wake.
    GameObject* prisoner = GameObject::CreateDormant("Prisoner");
    PathMover* authored = prisoner->AddComponent<PathMover>();
    SceneIds scene;
    // The keys have no "#": the loader takes it off the reference before asking for the id.
    scene.ids = {{"route", &ChildPath({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}})->gameObject()}, {"gsm", gsm}};
    authored->type().layout->Load(authored, nlohmann::json::parse(R"({
        "path": "#route", "speed": 4, "loopType": "PingPong", "moveOnStart": true,
        "waypointEvents": [ [], [], [ { "target": "#gsm", "operation": "LevelFail", "arg": 3 } ] ],
        "onStart": [ { "target": "#gsm", "operation": "Note", "arg": "off" } ] })"),
                                  scene);
    EXPECT_EQ(authored->loopType, PathLoopType::PingPong);
    prisoner->Wake();
    app.RunFrame();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"off"}));
    // Waypoint 2 is 4 m along, 1 s at 4 m/s, which is reached within these 60 frames and the one
    // before.
    app.RunFrames(Frames(1.0f));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"off", "LevelFail 3"}));
    EXPECT_TRUE(authored->isMoving()) << "ping-pong turns back";

    // An unknown name for a loop type is refused with a content error; it does not fall back to a
    // default.
    EXPECT_THROW(
        authored->type().layout->Load(authored, nlohmann::json::parse(R"({ "loopType": "Bounce" })"), scene),
        ContentError);
}

}  // namespace
}  // namespace ls::test
