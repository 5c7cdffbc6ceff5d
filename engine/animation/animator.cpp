/*
 * Drives an object's animation from a state machine held in a shared controller asset. Parameters
 * and states are reached by name, and every such call first goes through Sync, which resets the
 * run state when the controller has changed. Each frame then moves the clocks of the current state
 * and of one fading in, tries transitions against the parameters, mixes the pose and sends the
 * clip events passed. Helpers that index running_ unchecked count on Sync having returned true and
 * on valid state indices.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/view_detail.h"

namespace ls {

void Animator::Describe(Schema& s) {
    s.Field("controller", controller).Field("speed", speed).Field("startState", startState);
    s.Operation("SetTrigger", &Animator::SetTrigger).Operation("ResetTrigger", &Animator::ResetTrigger);
    s.Operation("SetFloat", &Animator::SetFloat).Operation("SetInteger", &Animator::SetInteger);
    s.Operation("SetBool", &Animator::SetBool);
    // Play is overloaded, so the cast picks the form that takes a name alone.
    s.Operation("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

// Parameters.

void Animator::SetTrigger(const std::string& name) {
    // The flag stays up until a transition that tests it is taken or ResetTrigger lowers it, so a
    // trigger set before any transition can use it is not lost.
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0)
        values_[static_cast<std::size_t>(p)].flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0)
        values_[static_cast<std::size_t>(p)].flag = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int p = Parameter(name, AnimatorParameterType::Bool); p >= 0)
        values_[static_cast<std::size_t>(p)].flag = value;
}

bool Animator::GetBool(const std::string& name) {
    int p = Parameter(name, AnimatorParameterType::Bool);
    return p >= 0 && values_[static_cast<std::size_t>(p)].flag;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int p = Parameter(name, AnimatorParameterType::Float); p >= 0)
        values_[static_cast<std::size_t>(p)].number = value;
}

float Animator::GetFloat(const std::string& name) {
    int p = Parameter(name, AnimatorParameterType::Float);
    return p >= 0 ? values_[static_cast<std::size_t>(p)].number : 0.0f;
}

void Animator::SetInteger(const std::string& name, int32_t value) {
    if (int p = Parameter(name, AnimatorParameterType::Int); p >= 0)
        values_[static_cast<std::size_t>(p)].integer = value;
}

int32_t Animator::GetInteger(const std::string& name) {
    int p = Parameter(name, AnimatorParameterType::Int);
    return p >= 0 ? values_[static_cast<std::size_t>(p)].integer : 0;
}

// Turns a name into an index shared by running_->parameters and values_, or -1 after logging when
// there is no controller, no such name or another type. Setters then do nothing, and getters
// return false or 0.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) {
    if (!Sync()) {
        Warn(name, "has no controller to take parameter \"" + name + "\"");
        return -1;
    }
    int index = running_->FindParameter(name);
    if (index < 0) {
        Warn(name, "has no parameter \"" + name + "\"");
        return -1;
    }
    AnimatorParameterType actual = running_->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Warn(name, "parameter \"" + name + "\" is a " + std::string(EnumToName(actual)) + ", not a " +
                       std::string(EnumToName(type)));
        return -1;
    }
    return index;
}

int Animator::StateNamed(const std::string& name) {
    int index = Sync() ? running_->FindState(name) : -1;
    if (index < 0) Warn(name, "has no state \"" + name + "\"");
    return index;
}

// Logs once per name for the life of the animator, so a bad call made every frame does not flood
// the log. Parameters and states share the list: a name already warned about as one is silent as
// the other.
void Animator::Warn(const std::string& name, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.push_back(name);
    Log("{}: Animator {}", gameObject().name(), message);
}

// Compares controller pointers, so an unchanged controller costs one test and keeps its state. A
// different one drops the parameter values, any fade and the current state, then starts afresh.
// Returns false when there is no controller.
bool Animator::Sync() {
    if (controller.shared() == running_) return running_ != nullptr;
    running_ = controller.shared();
    values_.clear();
    inTransition_ = false;
    current_ = Playing{};
    if (!running_) return false;
    // One default number fills all three forms of a value: 2.5 gives flag true, number 2.5 and
    // integer 2. The order must match running_->parameters, since both are read with the same
    // index.
    for (const AnimatorParameter& p : running_->parameters)
        values_.push_back({p.defaultValue != 0, p.defaultValue, static_cast<int32_t>(p.defaultValue)});
    current_.state = running_->defaultState;
    if (!startState.empty()) {
        const int start = running_->FindState(startState);
        if (start >= 0)
            current_.state = start;
        else
            Warn(startState, "has no state \"" + startState + "\" to start in");
    }
    return true;
}

// Playing states by name.

void Animator::Play(const std::string& state) { Play(state, 0); }

// Jumps without a fade, dropping one under way, and restarts the state even if it is already
// current. The start is a fraction of the state's length: 0.5 of a 2 second state begins at 1
// second.
void Animator::Play(const std::string& state, float normalizedTime) {
    int index = StateNamed(state);
    if (index < 0) return;
    inTransition_ = false;
    current_ = Playing{index, normalizedTime * running_->states[static_cast<std::size_t>(index)].length()};
}

void Animator::CrossFade(const std::string& state, float duration) {
    int index = StateNamed(state);
    // A call for the state already fading in changes nothing, so repeating it every frame does not
    // restart the fade.
    if (index < 0 || (inTransition_ && next_.state == index)) return;
    if (inTransition_) {
        // A fade cut short starts again from whichever state showed more.
        if (transitionElapsed_ * 2 >= transitionDuration_) current_ = next_;
        inTransition_ = false;
    }
    // Reached with no fade running. If the state kept above is the one asked for, it carries on at
    // full weight with its clock untouched.
    if (index != current_.state) Enter(index, duration, 0);
}

AnimatorStateInfo Animator::CurrentStateInfo() { return Sync() ? Info(current_) : AnimatorStateInfo{}; }

AnimatorStateInfo Animator::NextStateInfo() {
    return Sync() && inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition() { return Sync() && inTransition_; }

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    const AnimatorState& s = running_->states[static_cast<std::size_t>(playing.state)];
    // Normalized time is not wrapped: 3 seconds into a 2 second state reads 1.5, a loop and a
    // half.
    return {s.name, static_cast<float>(playing.time / s.length()), s.length(), s.loop()};
}

// The frame.

void Animator::OnUpdate() {
    const double dt = static_cast<double>(Time::DeltaTime()) * speed;
    if (dt <= 0 || !Sync()) return;
    // Clocks move first, so exit times are tested against the span just played. Transitions wait
    // while a fade runs, but one that ends in this advance lets them be tried in the same frame.
    // Events go last because their receivers may change the state.
    Advance(dt);
    if (!inTransition_) TryTransitions();
    if (PoseDue()) ApplyPose();
    FireEvents();
}

bool Animator::PoseDue() {
    // Far and small on the screen, a body is posed every second or fourth frame; its clock, transitions
    // and events still run every frame. Headless, every frame.
    const ViewDetail::Eye* eye = ViewDetail::eye();
    if (eye == nullptr) return true;
    constexpr float kBodyHeight = 2.0f;
    const float pixels = eye->PixelsAcross(kBodyHeight, transform().position());
    // At 60 pixels or more the body is posed every frame, from 20 up to 60 every second frame,
    // below 20 every fourth. The count is reset only by a pose, so a body that comes closer
    // catches up at once.
    const int interval = pixels >= 60.0f ? 1 : pixels >= 20.0f ? 2 : 4;
    if (++framesSincePose_ < interval) return false;
    framesSincePose_ = 0;
    return true;
}

// During a fade both states play, and both add their events. The fade runs on the same scaled
// time, so a speed of 2 halves its real duration. At its end the next state becomes current with
// the time it has already played.
void Animator::Advance(double dt) {
    AdvanceState(current_, dt);
    if (!inTransition_) return;
    AdvanceState(next_, dt);
    transitionElapsed_ += dt;
    if (transitionElapsed_ >= transitionDuration_) {
        current_ = next_;
        inTransition_ = false;
    }
}

void Animator::AdvanceState(Playing& playing, double dt) {
    const AnimatorState& s = running_->states[static_cast<std::size_t>(playing.state)];
    // On the first advance the entry point itself counts as passed: its events fire, its exit time holds.
    constexpr double kJustBeforeEntry = 1e-9;
    // Events count from just after `previous`, so stepping back a hair lets an event exactly at
    // the entry time fire, also when the state is entered at an offset.
    playing.previous = playing.started ? playing.time : playing.time - kJustBeforeEntry;
    playing.started = true;
    playing.time += dt * s.speed;
    if (s.clip) s.clip->EventsBetween(playing.previous, playing.time, events_);
}

// Takes at most one transition per call, the first whose exit time and conditions both hold.
void Animator::TryTransitions() {
    // Transitions from any state come first, then those of the current state, each in authored order.
    for (bool anyState : {true, false}) {
        for (const AnimatorTransition& t : running_->transitions) {
            if (anyState ? t.from != kAnyState : t.from != current_.state) continue;
            // Without this, a condition that stays true would re-enter the current state again and
            // again.
            if (anyState && t.to == current_.state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitReached(current_, t.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are spent only by the transition taken, and only those it tests; a
            // transition that fails leaves them set for others.
            for (const AnimatorCondition& c : t.conditions) {
                auto& p = running_->parameters[static_cast<std::size_t>(c.parameter)];
                if (p.type == AnimatorParameterType::Trigger)
                    values_[static_cast<std::size_t>(c.parameter)].flag = false;
            }
            Enter(t.to, t.duration, t.offset);
            return;
        }
    }
}

bool Animator::ExitReached(const Playing& playing, float exitTime) const {
    const AnimatorState& s = running_->states[static_cast<std::size_t>(playing.state)];
    const double now = playing.time / s.length();
    if (now < exitTime) return false;
    if (!s.loop()) return true;
    // A looping state may leave only as a pass goes by the exit point; a later pass tries again.
    const double before = playing.previous / s.length();
    // True only when a whole pass of the exit point lies between the two times. With exit time
    // 0.75, going from 1.7 to 1.8 gives floor 1 against 0, so it may leave; from 1.8 to 1.9 both
    // give 1, so it may not.
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

// Every condition must hold, so a transition without conditions passes and depends on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool isInt =
            running_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.integer) : v.number;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// The offset is a fraction of the state's length. A duration of 0 or less switches at once, which
// also keeps ApplyPose from dividing by zero.
void Animator::Enter(int state, float duration, float offset) {
    Playing entered{state, offset * running_->states[static_cast<std::size_t>(state)].length()};
    if (duration <= 0) {
        current_ = entered;
        inTransition_ = false;
        return;
    }
    next_ = entered;
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = duration;
}

void Animator::ApplyPose() {
    mixer_.Begin();
    // The two weights add up to 1: at 0.1 seconds into a 0.5 second fade the next state gets 0.2
    // and the current one 0.8.
    const float toNext = inTransition_ ? static_cast<float>(transitionElapsed_ / transitionDuration_) : 0.0f;
    auto add = [this](const Playing& playing, float weight) {
        const AnimatorState& s = running_->states[static_cast<std::size_t>(playing.state)];
        if (s.clip) mixer_.Add(gameObject(), s.clip.shared(), s.clip->SampleTime(playing.time), weight);
    };
    add(current_, 1.0f - toNext);
    if (inTransition_) add(next_, toNext);
    mixer_.Apply();
}

void Animator::FireEvents() {
    if (events_.empty()) return;
    // Receivers may play other states or replace the controller: the clips stay alive until the end, and
    // only the next advance refills the list.
    std::shared_ptr<const AnimatorController> keep = running_;
    for (const ClipEvent* e : events_) SendMessage(e->operation, e->argument);
    events_.clear();
}

}  // namespace ls
