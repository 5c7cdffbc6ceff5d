#pragma once
// The animation state machine component: runs an AnimatorController on its object, blends the clips of
// its states onto the object and its children, and fires the clips' animation events.
//
// It advances in OnUpdate by scaled frame time × `speed`, so a time scale of 0 (or a disabled component)
// freezes it where it is: no time passes, no transition is taken, no event fires. Parameters can be set
// while it is frozen; they act when it runs again. One layer: the "current state" is layer 0's.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_mixer.h"
#include "engine/core/component.h"

namespace ls {

/// A state as the machine plays it.
struct AnimatorStateInfo {
    /// The state's name; empty when there is no controller. Points into the controller's data.
    std::string_view name;
    /// Time in the state as a fraction of its length: 0 on entry (or the transition's offset), 1 after
    /// one pass. It keeps growing past 1; a looping state's whole part counts its passes.
    float normalizedTime = 0;
    /// Seconds one pass lasts at speed 1.
    float length = 0;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// On an object whose children the controller's clips animate (its own transform for an empty path).
class Animator : public Component {
  public:
    /// The state machine to run. Assigning another one (here or through content) starts it afresh in its
    /// default state with default parameters at the next call or frame.
    AssetRef<AnimatorController> controller;
    /// Multiplies the frame time; 0 or less freezes the machine.
    float speed = 1;
    /// The state this animator starts in, in place of its controller's default (empty: the default), so
    /// that one controller serves people who start talking, saluting or sitting.
    std::string startState;

    void Describe(Schema& s);

    // Parameters by name. A name the controller lacks, or of another type, is logged once per animator
    // and ignored (reads give false / 0).
    /// Sets a trigger: it stays set until a transition that tests it is taken (which clears it) or it
    /// is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int32_t value);
    int32_t GetInteger(const std::string& name);

    /// Jumps to `state` at once (cancelling a cross-fade), at normalised time `normalizedTime`.
    void Play(const std::string& state);
    void Play(const std::string& state, float normalizedTime);
    /// Cross-fades from the current state to `state` over `duration` seconds. Nothing changes when the
    /// machine is already in that state or fading to it.
    void CrossFade(const std::string& state, float duration);

    /// The current state: while a transition runs, the state it leaves.
    AnimatorStateInfo CurrentStateInfo();
    /// The state a running transition leads to; an empty info when none runs.
    AnimatorStateInfo NextStateInfo();
    bool IsInTransition();

    void OnUpdate();

  private:
    struct Playing {
        int state = 0;
        double time = 0;      // seconds of clip time in the state
        double previous = 0;  // time before the last advance
        bool started = false;
    };
    struct Value {
        bool flag = false;  // bool and trigger
        float number = 0;
        int32_t integer = 0;
    };

    /// Starts afresh when the controller was replaced; false without a controller.
    bool Sync();
    /// The index of parameter `name` of `type`, or -1 (logged once).
    int Parameter(const std::string& name, AnimatorParameterType type);
    int StateNamed(const std::string& name);
    void Warn(const std::string& name, const std::string& message);

    void Advance(double dt);
    void AdvanceState(Playing& playing, double dt);
    void TryTransitions();
    bool ExitReached(const Playing& playing, float exitTime) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Enter(int state, float duration, float offset);
    void ApplyPose();
    /// Whether this frame writes the pose (every frame unless far and small in the drawn view).
    bool PoseDue();
    void FireEvents();
    AnimatorStateInfo Info(const Playing& playing) const;

    std::shared_ptr<const AnimatorController> running_;
    std::vector<Value> values_;
    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0;
    double transitionDuration_ = 0;
    PoseMixer mixer_;
    std::vector<const ClipEvent*> events_;
    std::vector<std::string> warned_;
    /// Frames since the pose was last written (PoseDue); large, so that the first frame writes it.
    int framesSincePose_ = 1 << 20;
};

}  // namespace ls
