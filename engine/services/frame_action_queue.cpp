#include "engine/services/frame_action_queue.h"

#include <algorithm>

namespace ls {

void FrameActionQueue::Post(std::function<void()> action, float delaySeconds) {
    if (!action) return;
    pending_.push_back({now_ + std::max(delaySeconds, 0.0f), nextOrder_++, std::move(action)});
}

void FrameActionQueue::Drain(float unscaledDeltaSeconds) {
    now_ += std::max(unscaledDeltaSeconds, 0.0f);
    const auto waits = [&](const Pending& p) { return p.dueTime > now_; };
    // Checked first so that a frame with nothing due allocates nothing.
    if (std::all_of(pending_.begin(), pending_.end(), waits)) return;

    // Take the due actions out before running them: running them may post new ones, which then wait
    // for the next frame.
    const auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), waits);
    std::vector<Pending> due(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.dueTime < b.dueTime; });
    for (Pending& p : due) p.action();
}

}  // namespace ls
