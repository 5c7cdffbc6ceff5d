// Delayed calls by name, delayed destruction and timed sequences: the application's schedulers.

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"

namespace ls {

namespace {
// Game time is a sum of frame steps and delays arrive as floats: 5 frames of 0.02 s must count as the
// 0.1f seconds they are. Ten microseconds is far below any frame.
constexpr double kTimeTolerance = 1e-5;

// std::push_heap builds a max-heap: "greater" puts the earliest call on top; equal times keep order.
bool Later(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); }
}  // namespace

// Puts a call on the heap ordered by due game time; a negative delay counts as 0. nextCallOrder_
// breaks ties, so of two calls due at 2.0 with orders 7 and 8, the one with 7 runs first. A rate
// of 0 means the call runs once.
void Application::ScheduleCall(Component& target, const OperationInfo& op, float delay, float rate) {
    calls_.push_back({time_.GameTime() + std::max(delay, 0.0f), nextCallOrder_++, Handle<Component>(&target),
                      &op, rate, false});
    std::push_heap(calls_.begin(), calls_.end(), Later<DelayedCall, DelayedCall>);
}

// Only marks matching calls, since taking entries out of the middle would break the heap order;
// RunDelayedCalls drops them when they reach the front. A null op matches every operation of the
// target.
void Application::CancelCalls(const Component& target, const OperationInfo* op) {
    for (auto& call : calls_)
        if (call.target.id() == target.id() && (!op || call.op == op)) call.cancelled = true;
    // The running call has already left calls_, so it is marked through its pointer; this is how a
    // repeating call can cancel itself.
    if (runningCall_ && runningCall_->target.id() == target.id() && (!op || runningCall_->op == op))
        runningCall_->cancelled = true;
}

bool Application::HasCalls(const Component& target, const OperationInfo* op) const {
    auto matches = [&](const DelayedCall& call) {
        return !call.cancelled && call.target.id() == target.id() && (!op || call.op == op);
    };
    // A running call counts as pending only when it repeats, because a single call is used up once
    // it starts.
    if (runningCall_ && runningCall_->rate > 0 && matches(*runningCall_)) return true;
    return std::any_of(calls_.begin(), calls_.end(), matches);
}

void Application::RunDelayedCalls() {
    // Nothing scheduled in scaled time falls due in a frame where scaled time stood still.
    if (time_.DeltaTime() <= 0) return;
    const double now = time_.GameTime() + kTimeTolerance;
    while (!calls_.empty() && calls_.front().due <= now) {
        std::pop_heap(calls_.begin(), calls_.end(), Later<DelayedCall, DelayedCall>);
        // Taken off the heap as a copy before it runs: the operation may schedule more calls,
        // which can reallocate calls_.
        DelayedCall call = calls_.back();
        calls_.pop_back();
        Component* target = call.target.Get();
        if (call.cancelled || !target) continue;
        runningCall_ = &call;
        call.op->call(*target, {});
        runningCall_ = nullptr;
        if (call.rate > 0 && !call.cancelled && call.target) {
            // Counted from the previous due time, not from now, so repeats do not drift and a long
            // frame catches up: with due 1.0, rate 0.1 and a game time of 1.25, the call runs for
            // 1.0, 1.1 and 1.2, then waits for 1.3. The new order number places it behind calls
            // already waiting for the same time.
            call.due += call.rate;
            call.order = nextCallOrder_++;
            calls_.push_back(call);
            std::push_heap(calls_.begin(), calls_.end(), Later<DelayedCall, DelayedCall>);
        }
    }

    if (!delayedDestroys_.empty()) {
        for (std::size_t i = 0; i < delayedDestroys_.size();) {
            if (delayedDestroys_[i].due > now) {
                ++i;
                continue;
            }
            HandleId id = delayedDestroys_[i].target;
            // The last entry fills the gap, so i stays put to examine it next. The id was copied
            // out beforehand, and a target that is already gone resolves to null and fails both
            // casts.
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
            Object* target = ResolveHandle(id);
            if (auto* object = dynamic_cast<GameObject*>(target))
                MarkForDestruction(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                Destroy(component);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Component front ends

namespace {
// Looks the name up among operations without an argument, as the delayed call passes none; a miss
// is logged, and callers then schedule nothing.
const OperationInfo* FindCallable(const Component& c, std::string_view name) {
    const OperationInfo* op = c.type().layout->FindOperation(name, ArgKind::None);
    if (!op)
        Log("{}: no operation named \"{}\" on {} to call later", c.gameObject().name(), name, c.type().name);
    return op;
}
}  // namespace

void Component::Invoke(std::string_view name, float delay) {
    if (const OperationInfo* op = FindCallable(*this, name))
        Application::Current().ScheduleCall(*this, *op, delay, 0);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    const OperationInfo* op = FindCallable(*this, name);
    if (!op) return;
    if (rate <= 0) {
        Log("{}: repeating call of \"{}\" needs a rate above 0; it is called once", gameObject().name(),
            name);
        rate = 0;
    }
    Application::Current().ScheduleCall(*this, *op, delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
    if (const OperationInfo* op = type().layout->FindOperation(name, ArgKind::None))
        Application::Current().CancelCalls(*this, op);
}

void Component::CancelInvoke() { Application::Current().CancelCalls(*this, nullptr); }

bool Component::IsInvoking(std::string_view name) const {
    const OperationInfo* op = type().layout->FindOperation(name, ArgKind::None);
    return op && Application::Current().HasCalls(*this, op);
}

bool Component::IsInvoking() const { return Application::Current().HasCalls(*this, nullptr); }

SequenceId Component::StartSequence(Sequence sequence) {
    return Application::Current().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    auto& app = Application::Current();
    // The owner is compared as well as the id, so a component can stop its own sequences only.
    // StopSequence leaves the entry in place, which keeps i valid.
    for (std::size_t i = 0; i < app.sequences_.size(); ++i)
        if (app.sequences_[i].id == id && app.sequences_[i].owner.id() == this->id()) app.StopSequence(i);
}

void Component::StopAllSequences() { Application::Current().StopSequencesOf(nullptr, this); }

// ---------------------------------------------------------------------------------------------------
// Sequences

void Sequence::promise_type::unhandled_exception() {
    Log("a timed sequence threw an exception; the game does not use exceptions, stopping");
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

namespace detail {
// Records what the innermost running sequence waits for. resume is where it goes on, kept apart
// from root, through which the whole sequence is checked for its end and destroyed. Outside a
// running sequence nothing is recorded.
void SuspendRunningSequence(co::coroutine_handle<> resume, WaitKind kind, double seconds) {
    auto& app = Application::Current();
    if (app.runningSequences_.empty()) return;
    auto& entry = app.sequences_[app.runningSequences_.back()];
    entry.resume = resume;
    entry.kind = kind;
    entry.frame = app.time_.frameCount();
    entry.wakeAt =
        kind == WaitKind::RealTime ? app.time_.realTime() + seconds : app.time_.GameTime() + seconds;
    entry.waiting = true;
}
}  // namespace detail

SequenceId Application::StartSequence(Component& owner, Sequence sequence) {
    // Release hands over the coroutine, so the refusal below must destroy it itself. An id of 0
    // tells the caller that nothing started.
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Log("{}: a sequence cannot start on an inactive object", owner.gameObject().name());
        h.destroy();
        return 0;
    }
    SequenceEntry entry;
    entry.id = nextSequenceId_++;
    entry.owner = Handle<Component>(&owner);
    entry.root = h;
    entry.resume = h;
    sequences_.push_back(entry);
    SequenceId id = entry.id;
    // Runs the sequence up to its first wait before the caller gets the id; it may even have
    // finished by then.
    ResumeSequence(sequences_.size() - 1);
    return id;
}

void Application::ResumeSequence(std::size_t index) {
    {
        auto& entry = sequences_[index];
        entry.waiting = false;
        entry.running = true;
    }
    // A stack, because a running sequence may start another, and SuspendRunningSequence must reach
    // the innermost. sequenceDepth_ keeps TidySequences from shifting these indices meanwhile.
    runningSequences_.push_back(index);
    ++sequenceDepth_;
    co::coroutine_handle<> resume = sequences_[index].resume;
    resume.resume();
    --sequenceDepth_;
    runningSequences_.pop_back();
    // The vector may have grown while the coroutine ran: look the entry up again.
    auto& entry = sequences_[index];
    entry.running = false;
    // finished can be set without done() when the sequence was stopped while running; StopSequence
    // left its coroutine to be destroyed here, after it suspended.
    if (entry.root.done() || entry.finished) {
        entry.finished = true;
        entry.root.destroy();
        entry.root = {};
    } else if (!entry.waiting) {
        // Awaited something that is not one of ours: treat it as a wait for the next frame.
        entry.kind = WaitKind::NextFrame;
        entry.frame = time_.frameCount();
        entry.waiting = true;
    }
}

void Application::StopSequence(std::size_t index) {
    auto& entry = sequences_[index];
    if (entry.finished) return;
    entry.finished = true;
    // A sequence that stops itself (or is stopped by something it called) is freed once it suspends.
    if (!entry.running && entry.root) {
        entry.root.destroy();
        entry.root = {};
    }
}

void Application::StopSequencesOf(const GameObject* object, const Component* component) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        auto& entry = sequences_[i];
        if (entry.finished) continue;
        Component* owner = entry.owner.Get();
        // Entries whose owner is gone are stopped as well, whichever object or component was asked
        // for.
        if (!owner || owner == component || (object && &owner->gameObject() == object)) StopSequence(i);
    }
}

void Application::RunSequences() {
    // The count is fixed up front: sequences started during this pass have already run to their
    // first wait and are looked at from the next pass on.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& entry = sequences_[i];
        if (entry.finished || !entry.waiting || entry.running) continue;
        if (!entry.owner) {
            StopSequence(i);
            continue;
        }
        // A wait begun in this frame never ends in it.
        bool due = false;
        if (entry.frame < time_.frameCount()) switch (entry.kind) {
                case WaitKind::NextFrame:
                    due = true;
                    break;
                case WaitKind::GameTime:
                    // Scaled time standing still holds back even a wait of 0 seconds, whereas it
                    // does not stop a RealTime wait.
                    due = time_.DeltaTime() > 0 && time_.GameTime() + kTimeTolerance >= entry.wakeAt;
                    break;
                case WaitKind::RealTime:
                    due = time_.realTime() + kTimeTolerance >= entry.wakeAt;
                    break;
            }
        if (due) ResumeSequence(i);
    }
    TidySequences();
}

// Erasing shifts the indices that ResumeSequence still holds, so it is put off until no sequence
// is running.
void Application::TidySequences() {
    if (sequenceDepth_ > 0) return;
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(),
                       [](const SequenceEntry& e) { return e.finished && !e.running && !e.root; }),
        sequences_.end());
}

}  // namespace ls
