#pragma once
// Authored event lists: what a button click, a path waypoint or a scene event calls. Each binding names
// a target object, optionally a component type, an operation and its arguments: none, one ("arg") or
// several in order ("args"). An argument is true/false, a number, a text, "#id" (an object of the file)
// or a vector [x, y] / [x, y, z]:
//
//   "onClick": [ { "target": "#gsm", "component": "GameStateManager", "operation": "PauseGame" },
//                { "target": "#panel", "operation": "SetActive", "arg": false },
//                { "target": "#rifle", "component": "Animator", "operation": "SetFloat",
//                  "args": ["Aim", 0.5] },
//                { "target": "#rig", "operation": "OffsetAdjust", "arg": [0, -1] } ]
//
// "SetActive" is the object's own operation; any other name is an operation a component declares.

#include <concepts>
#include <string>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/handle.h"
#include "engine/core/schema.h"

namespace ls {

struct EventBinding {
    Handle<GameObject> target;
    /// A registered component type name; empty means the first component declaring the operation.
    std::string component;
    std::string operation;
    /// In order; empty for none.
    std::vector<Argument> arguments;
};

class EventList {
  public:
    std::vector<EventBinding> bindings;

    /// Calls every binding in order. A binding whose target is gone, or that names an operation the
    /// target lacks, is skipped with one log line.
    void Invoke() const;
    /// Adds a binding from code.
    void Add(GameObject* target, std::string operation, Argument argument = {}, std::string component = {});
    bool empty() const { return bindings.empty(); }
};

namespace detail {
bool CallOperationWith(GameObject& target, std::string_view component, std::string_view operation,
                       Arguments arguments);
}

/// Calls `operation` on `target` as a binding would, with a list of arguments (a vector or an array of
/// Argument). Returns false (after one log line) when the target has no such operation taking those
/// kinds of argument.
template <class List>
requires(std::convertible_to<const List&, Arguments> &&
         !std::convertible_to<const List&, Argument>) bool CallOperation(GameObject& target,
                                                                         std::string_view component,
                                                                         std::string_view operation,
                                                                         const List& arguments) {
    return detail::CallOperationWith(target, component, operation, Arguments(arguments));
}
/// The same with one argument, or none (`{}`).
bool CallOperation(GameObject& target, std::string_view component, std::string_view operation,
                   const Argument& argument);

template <>
struct FieldTraits<EventList> {
    static void Load(void* f, const nlohmann::json& v, LoadContext& context);
    static void Save(const void* f, nlohmann::json& out);
    static void Copy(const void* from, void* to, const CloneContext& context);
    static inline const FieldOps ops{"event list", &Load, &Save, &Copy};
};

}  // namespace ls
