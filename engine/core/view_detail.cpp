/*
 * Keeps one eye shared by the whole program, with a flag that tells whether it counts; Clear drops
 * only the flag.
 */
#include "engine/core/view_detail.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace ls {

namespace {
ViewDetail::Eye current;
bool drawing = false;
}  // namespace

float ViewDetail::Eye::PixelsAcross(float size, Vec3 where) const {
    // The 1 mm floor on the distance prevents a division by zero at the eye itself.
    return size * pixelsPerMetre / std::max(glm::length(where - position), 1e-3f);
}

const ViewDetail::Eye* ViewDetail::eye() { return drawing ? &current : nullptr; }

void ViewDetail::Set(const Eye& eye) {
    current = eye;
    drawing = true;
}

void ViewDetail::Clear() { drawing = false; }

}  // namespace ls
