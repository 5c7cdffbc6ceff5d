#pragma once
// Timed sequences as C++20 coroutines:
//
//   Sequence Blink() {
//       co_await WaitSeconds(0.5f);   // scaled game time; never resumes while the time scale is 0
//       light->SetEnabled(false);
//       co_await WaitRealSeconds(1);  // real time, whatever the time scale
//       co_await NextFrame();
//       co_await Fade();              // runs another sequence to its end
//   }
//   StartSequence(Blink());
//
// A sequence runs at once up to its first wait and is resumed in the frame stage after OnUpdate.

#include <cstdint>

#include "engine/core/coroutine.h"

namespace ls {

/// Identifies a started sequence, to stop it. Zero is none.
using SequenceId = uint64_t;

/// The return type of a sequence coroutine. Owns the coroutine until it is started.
class Sequence {
  public:
    struct promise_type {
        co::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
        Sequence get_return_object() {
            return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    /// Hands the coroutine over (to the scheduler).
    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a sequence runs it inside the awaiting one and resumes after it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    co::coroutine_handle<> await_suspend(co::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Why a suspended sequence waits.
enum class WaitKind : uint8_t { NextFrame, GameTime, RealTime };

namespace detail {
/// Records what the running sequence waits for; `resume` is the innermost coroutine to resume.
void SuspendRunningSequence(co::coroutine_handle<> resume, WaitKind kind, double seconds);
}  // namespace detail

/// Waits `seconds` of scaled game time.
struct WaitSeconds {
    // A constructor rather than an aggregate, so that WaitSeconds(0.5f) builds with compilers that lack
    // parenthesised aggregate initialisation (clang 14).
    constexpr explicit WaitSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) const {
        detail::SuspendRunningSequence(h, WaitKind::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real (unscaled) time.
struct WaitRealSeconds {
    constexpr explicit WaitRealSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) const {
        detail::SuspendRunningSequence(h, WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame's sequence stage.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) const {
        detail::SuspendRunningSequence(h, WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace ls
