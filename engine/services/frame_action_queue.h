#pragma once
// "Later" for the local services: actions that run in the frame loop after a delay in unscaled
// (real) seconds, so they keep their pace while the game's time scale is 0 or nearly so.

#include <cstdint>
#include <functional>
#include <vector>

namespace ls {

/// Actions queued for a later frame. The frame loop calls Drain() once a frame.
class FrameActionQueue {
  public:
    /// Queues `action` (an empty one is ignored) for the first Drain() at which at least `delaySeconds` of
    /// unscaled time have passed. An action queued while Drain() runs waits for the next Drain(), even with
    /// no delay.
    void Post(std::function<void()> action, float delaySeconds = 0);
    /// Advances the queue's clock by `unscaledDeltaSeconds` and runs the actions that are due, the
    /// earliest due first and, at the same moment, in the order they were posted.
    void Drain(float unscaledDeltaSeconds);
    /// Actions still waiting.
    std::size_t size() const { return pending_.size(); }

  private:
    struct Pending {
        double dueTime = 0;
        std::uint64_t order = 0;
        std::function<void()> action;
    };

    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace ls
