/*
 * Reads waypoints from `points` or, when that list is empty, from the object's children, and hands
 * them out in world space.
 */
#include "engine/paths/path.h"

#include "engine/core/game_object.h"

namespace ls {

void Path::Describe(Schema& s) { s.Field("points", points).Field("closed", closed).Field("curved", curved); }

int Path::WaypointCount() const {
    return points.empty() ? transform().childCount() : static_cast<int>(points.size());
}

Vec3 Path::WaypointPosition(int index) const {
    if (index < 0 || index >= WaypointCount()) return transform().position();
    if (points.empty()) return transform().GetChild(index)->position();
    // Listed points are local and need the transform; a child's position is already in world
    // space.
    return transform().TransformPoint(points[static_cast<std::size_t>(index)]);
}

void Path::CollectWaypoints(std::vector<Vec3>& out) const {
    out.clear();
    for (int i = 0; i < WaypointCount(); ++i) out.push_back(WaypointPosition(i));
}

}  // namespace ls
