#pragma once
// Authored event lists: what a button click, a path waypoint or a scene event calls. Each binding names
// a target object, optionally a component type, an operation and an optional argument:
//
//   "onClick": [ { "target": "#gsm", "component": "GameStateManager", "operation": "PauseGame" },
//                { "target": "#panel", "operation": "SetActive", "arg": false } ]
//
// "SetActive" is the object's own operation; any other name is an operation a component declares.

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
    Argument argument;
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

/// Calls `operation` on `target` as a binding would. Returns false (after one log line) when the target
/// has no such operation taking that kind of argument.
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
