/*
 * Collects corrections by transform address, sorts them at the first matrix request after a Set,
 * then finds them by binary search while walking up the parents.
 */
#include "engine/core/draw_poses.h"

#include <algorithm>

namespace ls {

void DrawPoses::Clear() {
    corrections_.clear();
    sorted_ = true;
}

void DrawPoses::Set(const Transform& transform, const Mat4& correction) {
    corrections_.emplace_back(&transform, correction);
    sorted_ = false;
}

const Mat4* DrawPoses::Find(const Transform* transform) const {
    // Needs the list in address order, which DrawMatrix ensures before it calls here.
    auto at = std::lower_bound(corrections_.begin(), corrections_.end(), transform,
                               [](const auto& entry, const Transform* key) { return entry.first < key; });
    return at != corrections_.end() && at->first == transform ? &at->second : nullptr;
}

Mat4 DrawPoses::DrawMatrix(const Transform& transform) const {
    if (corrections_.empty()) return transform.localToWorld();
    if (!sorted_) {
        std::sort(corrections_.begin(), corrections_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted_ = true;
    }
    // The nearest correction ends the walk, so those of higher ancestors are not combined with it.
    // It multiplies from the left because it acts on world space.
    for (const Transform* at = &transform; at; at = at->parent())
        if (const Mat4* correction = Find(at)) return *correction * transform.localToWorld();
    return transform.localToWorld();
}

}  // namespace ls
