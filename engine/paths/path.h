#pragma once
// Authored paths: the routes that runners, cars, boats and helicopters follow. The waypoints are either
// a list of points (in the path object's own space) or, when that list is empty, the path object's
// direct children in child order.

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/math/types.h"

namespace ls {

/// A route of waypoints in world space, read by the movers that follow it.
class Path : public Component {
  public:
    /// Waypoints in the path object's local space; when empty, its children are the waypoints.
    std::vector<Vec3> points;
    /// A closed path runs on from its last waypoint back to its first.
    bool closed = false;
    /// Follow a Catmull-Rom curve through the waypoints instead of straight lines between them.
    bool curved = false;

    void Describe(Schema& s);

    /// Number of waypoints.
    int WaypointCount() const;
    /// Waypoint `index` in world space; the path's own position for an index out of range.
    Vec3 WaypointPosition(int index) const;
    /// Replaces `out` with every waypoint in world space, in order.
    void CollectWaypoints(std::vector<Vec3>& out) const;
};

/// What a path mover does at the end of its path.
enum class PathLoopType {
    /// Stops at the last waypoint.
    None,
    /// Starts again from the first waypoint: around a closed path, or with a jump back along an open one.
    Loop,
    /// Turns back at each end.
    PingPong,
};

inline std::span<const EnumName<PathLoopType>> EnumNames(PathLoopType) {
    static constexpr EnumName<PathLoopType> names[] = {
        {"None", PathLoopType::None}, {"Loop", PathLoopType::Loop}, {"PingPong", PathLoopType::PingPong}};
    return names;
}

}  // namespace ls
