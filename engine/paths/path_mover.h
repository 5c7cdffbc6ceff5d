#pragma once
// The path mover: carries its object along a Path at `speed` metres per second, turning it to face the
// way it goes, and calls authored events as it reaches waypoints.
//
// It moves in OnUpdate by scaled frame time, so a time scale of 0 or a disabled mover stands still (and
// carries on where it was when it runs again). StartMove places the object on the first waypoint and
// reads the waypoints once: moving the path's children afterwards does not bend a run under way.
//
// Stop ends a run where it stands; only StartMove sets off again. Pause holds a run; Resume continues a
// paused run and does nothing after Stop or at the end of the path.

#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/paths/path.h"

namespace ls {

/// On the object that travels: a runner, a car, a boat, a helicopter.
class PathMover : public Component {
  public:
    /// The route; set in content or with SetPath.
    Handle<Path> path;
    /// Metres per second along the path; 0 or less stands still. However fast, a frame walks at most one
    /// lap of the route: whole laps of a looping run are skipped, with their waypoint events.
    float speed = 5;
    PathLoopType loopType = PathLoopType::None;
    /// Start moving on the first frame the mover is active and enabled.
    bool moveOnStart = false;
    /// Turn the object to face along the path as it moves.
    bool orientToPath = true;
    /// When facing along the path, turn only about the vertical (characters stay upright on slopes).
    bool levelHeading = true;
    /// Called by StartMove, after the object is placed on the first waypoint.
    EventList onStart;
    /// Called when a run without looping reaches its last waypoint (after that waypoint's events).
    EventList onComplete;
    /// waypointEvents[i] is called each time the mover reaches waypoint i, the first one included when
    /// a run starts. Missing entries mean no events.
    std::vector<EventList> waypointEvents;

    void Describe(Schema& s);

    /// Sets off from the first waypoint (starting again if a run is under way). Logs and does nothing
    /// without a path or with a path that has no waypoint. A path whose waypoints all lie on one point
    /// completes at once.
    void StartMove();
    /// Ends the run where the object stands.
    void Stop();
    /// Holds the run; after `seconds` > 0 of scaled time it resumes by itself, otherwise it waits for Resume.
    void Pause(float seconds);
    void Pause() { Pause(0); }
    /// Continues a paused run.
    void Resume();
    /// Sets `speed`, at once and whatever the mover is doing.
    void ChangeSpeed(float metresPerSecond);
    /// Sets the path for the next StartMove.
    void SetPath(Path* route) { path = Handle<Path>(route); }

    /// A run is under way (paused or not).
    bool isMoving() const { return moving_; }
    bool isPaused() const { return paused_; }
    /// The waypoint reached last; -1 before the first run.
    int currentWaypoint() const { return currentWaypoint_; }

    /// Path movers that are enabled on active objects in the scene, moving or not.
    static int ActiveCount() { return activeCount_.Get(); }

    void OnStart();
    void OnEnable();
    void OnDisable();
    void OnUpdate();

  private:
    void BuildRoute(bool curved);
    /// The waypoint at route point `r`, or -1 between waypoints of a curve.
    int WaypointAt(int r) const;
    /// Arrives at route point `to_`, chooses the next one and calls the waypoint's events.
    void Arrive();
    void Reached(int waypoint);
    void Place();

    static inline AppStatic<int> activeCount_{0};

    std::vector<Vec3> waypoints_;  // scratch for StartMove
    std::vector<Vec3> route_;      // the points walked: the waypoints, or samples of the curve through them
    int stride_ = 1;               // route points per waypoint
    int waypointCount_ = 0;
    bool closed_ = false;     // the route ends where it began
    bool forward_ = true;     // towards the last route point (ping-pong runs back too)
    int from_ = 0;            // route point last passed
    int to_ = 0;              // route point heading for
    float along_ = 0;         // metres from route_[from_] towards route_[to_]
    double routeLength_ = 0;  // metres from the first route point to the last
    bool moving_ = false;
    bool paused_ = false;
    float pauseLeft_ = 0;
    int currentWaypoint_ = -1;
};

/// Makes "Path" and "PathMover" known to content files. Calling again is harmless.
void RegisterPathComponents();

}  // namespace ls
