/*
 * Turns an authored state machine file into the AnimatorController that animators run. The JSON is
 * first read into plain structs that mirror its fields, and BuildController then checks those and
 * replaces names with indices. Parameters and states are built before the default state and
 * transitions, because these look names up in the lists already filled. Checks throw ContentError
 * with the path of the offending field, and LoadAnimatorController puts the file name in front.
 */
#include "engine/animation/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/animation/content_file.h"
#include "engine/core/content_error.h"

namespace ls {

namespace {

// Reserved: BuildController refuses a state with this name, so "*" in "from" can't be mistaken for
// a real state.
constexpr std::string_view kAnyStateName = "*";

// "from": one state name or a list of them.
struct StateNames {
    std::vector<std::string> names;
};

}  // namespace

template <>
struct FieldTraits<StateNames> {
    // Both forms end up as a list: "Idle" gives one name, ["Idle", "Run"] gives two. An empty list
    // or a non-string item is reported as a wrong field type.
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        auto& names = static_cast<StateNames*>(f)->names;
        names.clear();
        if (v.is_string()) {
            names.push_back(v.get<std::string>());
            return;
        }
        if (!v.is_array() || v.empty())
            detail::ThrowFieldType("a state name, \"*\" or a list of state names", v);
        for (const auto& item : v) {
            if (!item.is_string()) detail::ThrowFieldType("a state name, \"*\" or a list of state names", v);
            names.push_back(item.get<std::string>());
        }
    }
    // Writes a list even when the name was read from a plain string; Load accepts either form.
    static void Save(const void* f, nlohmann::json& out) { out = static_cast<const StateNames*>(f)->names; }
    static void Copy(const void* from, void* to, const CloneContext&) {
        *static_cast<StateNames*>(to) = *static_cast<const StateNames*>(from);
    }
    static inline const FieldOps ops{"state names", &Load, &Save, &Copy};
};

namespace {

struct ParameterFile {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;
    void Describe(Schema& s) { s.Field("name", name).Field("type", type).Field("default", defaultValue); }
};

struct StateFile {
    std::string name;
    AssetRef<AnimationClip> clip;
    float speed = 1;
    void Describe(Schema& s) { s.Field("name", name).Field("clip", clip).Field("speed", speed); }
};

struct ConditionFile {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    void Describe(Schema& s) {
        s.Field("parameter", parameter).Field("mode", mode).Field("threshold", threshold);
    }
};

struct TransitionFile {
    // Stays empty when the file gives no "from", which AddTransitions rejects.
    StateNames from;
    std::string to;
    std::vector<ConditionFile> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;
    void Describe(Schema& s) {
        s.Field("from", from)
            .Field("to", to)
            .Field("conditions", conditions)
            .Field("hasExitTime", hasExitTime);
        s.Field("exitTime", exitTime).Field("duration", duration).Field("offset", offset);
        s.Field("canTransitionToSelf", canTransitionToSelf);
    }
};

struct ControllerFile {
    std::vector<ParameterFile> parameters;
    std::string defaultState;
    std::vector<StateFile> states;
    std::vector<TransitionFile> transitions;
    void Describe(Schema& s) {
        s.Field("parameters", parameters).Field("defaultState", defaultState).Field("states", states);
        s.Field("transitions", transitions);
    }
};

// Builds the field path used in errors: At("states", 1) gives "states[1]".
std::string At(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Tells whether a condition mode makes sense for a parameter type. A float can only be compared
// with greater or less; an int also takes equals and notEqual.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == M::If;
        case AnimatorParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Float:
            return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int:
            return mode != M::If && mode != M::IfNot;
    }
    return false;
}

// Throws instead of passing on FindState's -1. That value equals kAnyState, so a misspelt "from"
// would otherwise become a transition from any state.
int StateIndex(const AnimatorController& c, const std::string& name, const std::string& where) {
    int index = c.FindState(name);
    if (index < 0) throw ContentError(where + ": no state named \"" + name + "\"");
    return index;
}

AnimatorCondition BuildCondition(const AnimatorController& c, const ConditionFile& file,
                                 const std::string& where) {
    // The parameter index may be -1 here; it has to be checked before it indexes c.parameters
    // below.
    AnimatorCondition condition{c.FindParameter(file.parameter), file.mode, file.threshold};
    if (condition.parameter < 0)
        throw ContentError(where + ".parameter: no parameter named \"" + file.parameter + "\"");
    AnimatorParameterType type = c.parameters[static_cast<std::size_t>(condition.parameter)].type;
    if (!ModeFits(file.mode, type))
        throw ContentError(where + ".mode: \"" + std::string(EnumToName(file.mode)) + "\" does not test a " +
                           std::string(EnumToName(type)) + " parameter");
    return condition;
}

// Appends one AnimatorTransition per name in "from", in the order listed, since transitions are
// tried in authored order. Expects c.states and c.parameters to be complete.
void AddTransitions(AnimatorController& c, const TransitionFile& file, const std::string& where) {
    if (file.from.names.empty()) throw ContentError(where + ".from: a transition names the state it leaves");
    if (file.conditions.empty() && !file.hasExitTime)
        throw ContentError(where +
                           ": a transition needs conditions or an exit time, or it is taken every frame");
    if (file.duration < 0 || file.exitTime < 0 || file.offset < 0)
        throw ContentError(where + ": duration, exitTime and offset are 0 or more");
    AnimatorTransition t;
    t.to = StateIndex(c, file.to, where + ".to");
    for (std::size_t i = 0; i < file.conditions.size(); ++i)
        t.conditions.push_back(BuildCondition(c, file.conditions[i], where + "." + At("conditions", i)));
    t.hasExitTime = file.hasExitTime;
    t.exitTime = file.exitTime;
    t.duration = file.duration;
    t.offset = file.offset;
    t.canTransitionToSelf = file.canTransitionToSelf;
    // The copies differ only in their source: "from": ["Idle", "Run"] with "to": "Bolt" adds Idle
    // to Bolt, then Run to Bolt, with the same conditions and timing.
    for (const std::string& from : file.from.names) {
        t.from = from == kAnyStateName ? kAnyState : StateIndex(c, from, where + ".from");
        c.transitions.push_back(t);
    }
}

AnimatorController BuildController(const ControllerFile& file) {
    AnimatorController c;
    for (std::size_t i = 0; i < file.parameters.size(); ++i) {
        const ParameterFile& p = file.parameters[i];
        // The search covers only the parameters added so far, so it finds an earlier duplicate.
        // Lookups return the first match, so a second parameter of the same name could never be
        // reached.
        if (p.name.empty() || c.FindParameter(p.name) >= 0)
            throw ContentError(At("parameters", i) + ".name: every parameter needs a name of its own");
        c.parameters.push_back({p.name, p.type, p.defaultValue});
    }
    // Also guarantees that defaultState's initial value 0 is a valid index.
    if (file.states.empty()) throw ContentError("states: a state machine needs at least one state");
    for (std::size_t i = 0; i < file.states.size(); ++i) {
        const StateFile& s = file.states[i];
        if (s.name.empty() || s.name == kAnyStateName || c.FindState(s.name) >= 0)
            throw ContentError(At("states", i) + ".name: every state needs a name of its own (not \"*\")");
        // 0 is allowed; only negative rates are refused.
        if (s.speed < 0) throw ContentError(At("states", i) + ".speed: 0 or more");
        c.states.push_back({s.name, s.clip, s.speed});
    }
    // Without a "defaultState" the index stays 0, the first state listed.
    if (!file.defaultState.empty()) c.defaultState = StateIndex(c, file.defaultState, "defaultState");
    for (std::size_t i = 0; i < file.transitions.size(); ++i)
        AddTransitions(c, file.transitions[i], At("transitions", i));
    return c;
}

}  // namespace

// Not scaled by the state's speed: a 2 second clip gives 2 whatever `speed` is.
float AnimatorState::length() const { return clip ? clip->length : kEmptyStateLength; }

// Linear search for an exact, case-sensitive match. It is also used while the list is still being
// built, to spot duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path,
                                                                 AssetLoading& loading) {
    // `path` comes without its extension: "animation/rifle" reads "animation/rifle.json".
    const std::string file = std::string(path) + ".json";
    // Kept outside the try block because ReadContentFile already names the file in its errors;
    // catching them here would name it twice.
    ControllerFile parsed = ReadContentFile<ControllerFile>(file, loading);
    try {
        return std::make_shared<const AnimatorController>(BuildController(parsed));
    } catch (const ContentError& e) {
        // BuildController knows only field paths, so the full message becomes, for example,
        // animation/rifle.json: transitions[0].to: no state named "Bolt".
        throw ContentError(file + ": " + e.what());
    }
}

}  // namespace ls
