#pragma once
// The one optional argument that operations called by name (delayed calls, messages, authored event
// lists) may take.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/handle.h"

namespace ls {

class GameObject;

/// No argument, or one of bool, int, float, string or an object.
using Argument = std::variant<std::monostate, bool, int32_t, float, std::string, Handle<GameObject>>;

/// What an operation takes, in the order of Argument's alternatives.
enum class ArgKind { None, Bool, Int, Float, String, Object };

inline ArgKind KindOf(const Argument& argument) { return static_cast<ArgKind>(argument.index()); }

/// "none", "bool", "int", "float", "string", "object".
const char* ArgKindName(ArgKind kind);

}  // namespace ls
