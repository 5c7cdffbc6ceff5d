#include "engine/paths/path_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"

namespace ls {

namespace {

// Route points per waypoint along a curved path: enough for even speed and smooth turns at game scale.
constexpr int kCurveSteps = 16;

// Uniform Catmull-Rom through p1 (s = 0) and p2 (s = 1).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float s) {
    // At s = 0 this gives p1 and at s = 1 it gives p2. The slope at p1 is (p2 - p0) / 2, which the
    // neighbouring segment shares, so the curve has no kink at a waypoint.
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

}  // namespace

void PathMover::Describe(Schema& s) {
    s.Field("path", path).Field("speed", speed).Field("loopType", loopType).Field("moveOnStart", moveOnStart);
    s.Field("orientToPath", orientToPath).Field("levelHeading", levelHeading);
    s.Field("onStart", onStart).Field("onComplete", onComplete).Field("waypointEvents", waypointEvents);
    s.Operation("StartMove", &PathMover::StartMove).Operation("Stop", &PathMover::Stop);
    // Pause is overloaded, so the cast picks the version that takes seconds.
    s.Operation("Pause", static_cast<void (PathMover::*)(float)>(&PathMover::Pause));
    s.Operation("Resume", &PathMover::Resume).Operation("ChangeSpeed", &PathMover::ChangeSpeed);
}

void PathMover::StartMove() {
    const Path* route = path.Get();
    if (!route) {
        Log("{}: PathMover has no path to move along", gameObject().name());
        return;
    }
    route->CollectWaypoints(waypoints_);
    if (waypoints_.empty()) {
        Log("{}: PathMover's path \"{}\" has no waypoints", gameObject().name(), route->gameObject().name());
        return;
    }
    closed_ = route->closed && waypoints_.size() > 1;
    BuildRoute(route->curved);
    double length = 0;
    for (std::size_t i = 1; i < route_.size(); ++i) length += Distance(route_[i - 1], route_[i]);
    routeLength_ = length;
    const bool arrived = length < kEpsilon;
    moving_ = !arrived;
    paused_ = false;
    forward_ = true;
    from_ = 0;
    to_ = std::min(1, static_cast<int>(route_.size()) - 1);
    along_ = 0;
    Place();
    onStart.Invoke();
    Reached(0);
    if (arrived) onComplete.Invoke();
}

void PathMover::Stop() {
    moving_ = false;
    paused_ = false;
}

void PathMover::Pause(float seconds) {
    if (!moving_) return;
    paused_ = true;
    pauseLeft_ = seconds;
}

void PathMover::Resume() { paused_ = false; }

void PathMover::ChangeSpeed(float metresPerSecond) { speed = metresPerSecond; }

void PathMover::OnStart() {
    if (moveOnStart) StartMove();
}

void PathMover::OnEnable() { ++activeCount_.Get(); }

void PathMover::OnDisable() { --activeCount_.Get(); }

void PathMover::OnUpdate() {
    const float dt = Time::DeltaTime();
    if (!moving_ || dt <= 0) return;
    if (paused_) {
        // A timed pause ends on the frame its time runs out; the run goes on from the next.
        if (pauseLeft_ <= 0) return;
        pauseLeft_ -= dt;
        if (pauseLeft_ <= 0) paused_ = false;
        return;
    }
    double remaining = std::max(0.0f, speed) * double{dt};
    if (!std::isfinite(remaining)) return;
    // Whole laps bring a looping run back where it is: only the rest is walked, so a frame's work stays
    // within one lap's segments however fast the mover goes.
    // (A ping-pong lap goes there and back.)
    const double lap = loopType == PathLoopType::PingPong ? 2 * routeLength_ : routeLength_;
    if (loopType != PathLoopType::None && remaining > lap) remaining = std::fmod(remaining, lap);
    // Waypoint events may stop, pause or restart the run, or switch the mover off.
    while (remaining > 0 && moving_ && !paused_ && isActiveAndEnabled()) {
        const float left =
            Distance(route_[static_cast<std::size_t>(from_)], route_[static_cast<std::size_t>(to_)]) - along_;
        if (remaining < left) {
            along_ += static_cast<float>(remaining);
            break;
        }
        remaining -= left;
        Arrive();
    }
    Place();
}

void PathMover::BuildRoute(bool curved) {
    const auto& w = waypoints_;
    const int n = static_cast<int>(w.size());
    // Four waypoints make 4 segments when closed and 3 when open; curved, that is 4 * 16 + 1 = 65
    // or 3 * 16 + 1 = 49 route points.
    const int segments = closed_ ? n : n - 1;
    waypointCount_ = n;
    stride_ = curved ? kCurveSteps : 1;
    route_.clear();
    // Open ends repeat their end point, so the curve leaves and arrives along the end segments.
    auto at = [&](int i) {
        // Adding n before the remainder keeps index -1 valid: with n = 4 it becomes 3.
        return w[static_cast<std::size_t>(closed_ ? (i + n) % n : std::clamp(i, 0, n - 1))];
    };
    for (int seg = 0; seg < segments; ++seg) {
        for (int k = 0; k < stride_; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(stride_);
            route_.push_back(curved ? CatmullRom(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), s)
                                    : at(seg));
        }
    }
    // The loop adds the start of each segment but not its end, so the final point goes in here; on
    // a closed route it is waypoint 0 again.
    route_.push_back(at(segments));
}

// The second remainder maps a closed route's final point to waypoint 0: with stride 16 and 4
// waypoints, r = 32 gives 2, r = 33 gives -1 and r = 64 gives 0.
int PathMover::WaypointAt(int r) const { return r % stride_ == 0 ? (r / stride_) % waypointCount_ : -1; }

void PathMover::Arrive() {
    from_ = to_;
    along_ = 0;
    // Read before the switch below resets from_, so that a looping run still reports the waypoint
    // it has just reached.
    const int arrived = WaypointAt(from_);
    const int last = static_cast<int>(route_.size()) - 1;
    bool jumped = false;
    bool completed = false;
    if (!forward_ && from_ == 0) {
        forward_ = true;
    } else if (forward_ && from_ == last) {
        switch (loopType) {
            case PathLoopType::None:
                completed = true;
                break;
            case PathLoopType::PingPong:
                forward_ = false;
                break;
            case PathLoopType::Loop:
                // A closed route ends on its first point; an open one jumps back to it.
                jumped = !closed_;
                from_ = 0;
                break;
        }
    }
    // On completion both ends are the same point, so Place keeps the object there and leaves its
    // rotation alone.
    to_ = completed ? from_ : from_ + (forward_ ? 1 : -1);
    // Cleared before the events are called, so a handler that calls StartMove does not have its
    // new run ended here.
    if (completed) moving_ = false;
    if (jumped) Place();
    Reached(arrived);
    if (jumped) Reached(0);
    if (completed) onComplete.Invoke();
}

void PathMover::Reached(int waypoint) {
    if (waypoint < 0) return;
    // Set before the events are called, so that a handler reads the waypoint it is called for.
    currentWaypoint_ = waypoint;
    if (waypoint < static_cast<int>(waypointEvents.size()))
        waypointEvents[static_cast<std::size_t>(waypoint)].Invoke();
}

void PathMover::Place() {
    const Vec3 a = route_[static_cast<std::size_t>(from_)];
    const Vec3 b = route_[static_cast<std::size_t>(to_)];
    const float span = Distance(a, b);
    // Waypoints may coincide, which leaves no span to divide by.
    transform().SetPosition(span > 0 ? a + (b - a) * (along_ / span) : a);
    if (!orientToPath) return;
    Vec3 heading = b - a;
    if (levelHeading) heading.y = 0;
    // A heading near zero, such as a vertical climb with levelHeading set, has no direction to
    // face, so the rotation stays as it was.
    if (SqrMagnitude(heading) > kEpsilon * kEpsilon) transform().SetRotation(LookRotation(heading));
}

void RegisterPathComponents() {
    RegisterComponent<Path>("Path");
    RegisterComponent<PathMover>("PathMover");
}

}  // namespace ls
