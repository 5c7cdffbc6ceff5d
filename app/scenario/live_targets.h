#pragma once
// What a player sees of a crowd from where he stands: the live objects that carry a tag and are in his
// line of sight, and which of them is nearest to a place (the prisoner closest to the gate).
//
// Of tagged objects inside one another (a prisoner tagged on his root and on his limbs) the outermost
// counts. Live: active in the scene, not being destroyed, and, when it has hit points, not dead or
// dying. In sight: the first solid collider on the line from the eye to the object's first solid
// collider (or that of its part) belongs to the object.

#include <string>
#include <string_view>

#include "engine/math/types.h"

namespace ls {
class GameObject;
}

namespace longshot {

/// Live objects tagged `tag` in sight from `eye`.
int CountInSight(std::string_view tag, ls::Vec3 eye);
/// Live objects tagged `tag`, in sight or not.
int CountLive(std::string_view tag);

struct SightedTarget {
    ls::GameObject* whole = nullptr;  // the tagged object
    ls::GameObject* part = nullptr;   // the part of it asked for, or the whole
};

/// The live object tagged `tag` in sight from `eye` nearest to one of the objects at `placePaths` (paths
/// separated by commas), with its descendant at `part` when that is given ("Hips/Spine"; the part must
/// then be in sight). None with `error` saying why when there is none.
SightedTarget FindNearestInSight(std::string_view tag, std::string_view placePaths, std::string_view part,
                                 ls::Vec3 eye, std::string& error);

}  // namespace longshot
