#pragma once
// A readable dump of objects as JSON, in the shape of a content file, for tools and debugging.

#include <nlohmann/json.hpp>

namespace ls {

class GameObject;

/// The object and its descendants: name, active (its own flag), tag, layer, local position, rotation
/// (Euler degrees) and scale, components with their type, enabled flag and fields, and children.
/// References read as "#Root/Child" or "#Root/Child:Type", assets as "@path", missing ones as null.
nlohmann::json DumpObject(const GameObject& object);

/// The running scene: { "scene": name of the active scene (empty before the first), "objects": [...] }
/// with every scene root (dormant ones, such as templates, left out).
nlohmann::json DumpScene();

}  // namespace ls
