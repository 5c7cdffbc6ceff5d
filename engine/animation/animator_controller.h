#pragma once
// Animation state machines as authored in content/animation/<name>.json:
//
//   { "parameters": [ { "name": "Bolt", "type": "trigger" }, { "name": "Speed", "type": "float" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "@animation/clips/rifle/idle" },
//                 { "name": "Bolt", "clip": "@animation/clips/rifle/bolt", "speed": 1.0 } ],
//     "transitions": [
//       { "from": "Idle", "to": "Bolt", "conditions": [ { "parameter": "Bolt" } ], "duration": 0.1 },
//       { "from": "Bolt", "to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0.1 },
//       { "from": "*", "to": "Death", "conditions": [ { "parameter": "Death" } ] } ] }
//
// "from" is a state name, a list of state names, or "*" for any state. Condition modes: "if" (a trigger
// is set or a bool is true; the default), "ifNot" (a bool is false), "greater" / "less" (float or int
// against "threshold"), "equals" / "notEqual" (int). Durations are seconds of cross-fade; exit times
// and offsets are normalised (fractions of the state's clip length).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/enum_names.h"

namespace ls {

class AssetLoading;

/// What a parameter holds: a trigger is a bool that the transition testing it clears.
enum class AnimatorParameterType { Trigger, Bool, Float, Int };

inline std::span<const EnumName<AnimatorParameterType>> EnumNames(AnimatorParameterType) {
    static constexpr EnumName<AnimatorParameterType> names[] = {{"trigger", AnimatorParameterType::Trigger},
                                                                {"bool", AnimatorParameterType::Bool},
                                                                {"float", AnimatorParameterType::Float},
                                                                {"int", AnimatorParameterType::Int}};
    return names;
}

/// How a condition tests its parameter (the modes are listed at the top of this file).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

inline std::span<const EnumName<AnimatorConditionMode>> EnumNames(AnimatorConditionMode) {
    static constexpr EnumName<AnimatorConditionMode> names[] = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
    return names;
}

/// A named value that transitions test and game code sets.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    /// The starting value: a bool or trigger reads it as nonzero, an int truncates it.
    float defaultValue = 0;
};

/// One test of a transition.
struct AnimatorCondition {
    /// Index into AnimatorController::parameters.
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

/// A state: the clip it plays and how fast.
struct AnimatorState {
    std::string name;
    /// May be empty: the state then poses nothing and lasts kEmptyStateLength seconds.
    AssetRef<AnimationClip> clip;
    /// Playback rate, >= 0.
    float speed = 1;

    /// Seconds one pass through the state takes at speed 1.
    float length() const;
    bool loop() const { return clip && clip->loop; }
};

/// How long a state without a clip lasts, for its normalised time and exit times.
inline constexpr float kEmptyStateLength = 1.0f;

/// A way from one state (or any) to another.
struct AnimatorTransition {
    /// Index of the source state, or kAnyState.
    int from = 0;
    int to = 0;
    /// All must hold. Triggers among them are used up when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    /// Also wait until the source state's normalised time reaches `exitTime`. A looping source is left
    /// only on the frame its time goes by exitTime, exitTime + 1, ... (conditions that come true later
    /// wait for the next pass).
    bool hasExitTime = false;
    float exitTime = 1;
    /// Seconds over which the two states cross-fade; 0 switches at once.
    float duration = 0;
    /// Normalised time at which the destination starts.
    float offset = 0;
    /// For a transition from any state: may it restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// AnimatorTransition::from for a transition that leaves from any state.
inline constexpr int kAnyState = -1;

/// An immutable state machine definition, shared by every Animator that runs it. Any-state transitions
/// are tried before those of the current state, each group in authored order.
class AnimatorController {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    /// Index of the state or parameter of that name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

/// Reads content/<path>.json as an AnimatorController, loading its clips through the loading's
/// references; throws ContentError naming the file and field.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path,
                                                                 AssetLoading& loading);

}  // namespace ls
