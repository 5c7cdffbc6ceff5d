#pragma once
// Typed multicast events. Subscribers are called in subscription order; subscribing or unsubscribing
// while the event is being raised is safe (a new subscriber is first called at the next raise, a removed
// one is not called again).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ls {

/// Unsubscribes when destroyed or reset. Move-only; keep it as a member of the subscriber so the
/// subscription dies with it.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> state, void (*cancel)(void*, uint64_t), uint64_t id)
        : state_(std::move(state)), cancel_(cancel), id_(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            cancel_ = other.cancel_;
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto s = state_.lock(); s && id_) cancel_(s.get(), id_);
        state_.reset();
        id_ = 0;
    }

  private:
    std::weak_ptr<void> state_;
    void (*cancel_)(void*, uint64_t) = nullptr;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a subscriber; it stays until the returned subscription goes away.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = ++state_->nextId;
        state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(state_, &Cancel, id);
    }

    /// Calls every subscriber in subscription order.
    void Raise(Args... args) {
        // Keeps the state alive if a handler destroys the event's owner.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count && i < state->entries.size(); ++i) {
            if (state->entries[i].id == 0) continue;
            // Held so that a handler may unsubscribe itself, or subscribe others, while it runs.
            std::shared_ptr<Handler> handler = state->entries[i].handler;
            (*handler)(args...);
        }
        if (--state->raising == 0) state->Compact();
    }

    std::size_t subscriberCount() const {
        return static_cast<std::size_t>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                                      [](const Entry& e) { return e.id != 0; }));
    }
    void Clear() {
        for (auto& e : state_->entries) e.id = 0;
        if (state_->raising == 0) state_->Compact();
    }

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        uint64_t nextId = 0;
        int raising = 0;
        void Compact() {
            entries.erase(
                std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.id == 0; }),
                entries.end());
        }
    };
    static void Cancel(void* raw, uint64_t id) {
        auto* state = static_cast<State*>(raw);
        for (auto& e : state->entries)
            if (e.id == id) e.id = 0;
        if (state->raising == 0) state->Compact();
    }

    std::shared_ptr<State> state_;
};

}  // namespace ls
