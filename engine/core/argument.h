#pragma once
// The arguments that operations called by name (delayed calls, messages, authored event lists, the
// scenario's `call`) take: none, one or several, each a plain value, a vector or an object.

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace ls {

class GameObject;

/// No argument, or one of bool, int, float, string, an object, a 2D or a 3D vector.
using Argument =
    std::variant<std::monostate, bool, int32_t, float, std::string, Handle<GameObject>, Vec2, Vec3>;

/// What an operation takes, in the order of Argument's alternatives.
enum class ArgKind { None, Bool, Int, Float, String, Object, Vector2, Vector3 };

/// The arguments of one call, in order. Viewed, not owned: they live with the caller.
using Arguments = std::span<const Argument>;

inline ArgKind KindOf(const Argument& argument) { return static_cast<ArgKind>(argument.index()); }

/// One argument as a list: empty when it is none.
inline Arguments AsArguments(const Argument& argument) {
    return KindOf(argument) == ArgKind::None ? Arguments{} : Arguments(&argument, 1);
}

/// "none", "bool", "int", "float", "string", "object", "vector2", "vector3".
const char* ArgKindName(ArgKind kind);

/// Whether an argument of kind `given` reaches a parameter of kind `wanted`: the same kind, or a whole
/// number for a float.
inline bool ArgFits(ArgKind wanted, ArgKind given) {
    return wanted == given || (wanted == ArgKind::Float && given == ArgKind::Int);
}

}  // namespace ls
