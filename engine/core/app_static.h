#pragma once
// Static state of the game that belongs to the running application: singletons, static events and
// counters. Every new application (every test) starts each one afresh from its initial value.

#include <cstddef>
#include <functional>
#include <memory>

namespace ls {

namespace detail {
/// One stored value of an application; type-erased so the application can own any of them.
struct AppStaticSlot {
    virtual ~AppStaticSlot() = default;
};
template <class T>
struct AppStaticValue final : AppStaticSlot {
    AppStaticValue() = default;
    explicit AppStaticValue(const T& initial) : value(initial) {}
    T value{};
};
std::size_t NextAppStaticIndex();
AppStaticSlot* FindAppStatic(std::size_t index);
AppStaticSlot* StoreAppStatic(std::size_t index, std::unique_ptr<AppStaticSlot> slot);
}  // namespace detail

/// A value with application lifetime. Declare it as a static member or a global:
/// `static inline AppStatic<Handle<GameStateManager>> instance;` and use it like a pointer.
template <class T>
class AppStatic {
  public:
    /// Each application starts with a default-made T (which need not be copyable: an Event works).
    AppStatic()
        : index_(detail::NextAppStaticIndex()),
          make_([] { return std::make_unique<detail::AppStaticValue<T>>(); }) {}
    /// Each application starts with a copy of `initial`.
    explicit AppStatic(T initial)
        : index_(detail::NextAppStaticIndex()), make_([initial = std::move(initial)] {
              return std::make_unique<detail::AppStaticValue<T>>(initial);
          }) {}

    /// The current application's value, made on first use.
    T& Get() const {
        auto* slot = detail::FindAppStatic(index_);
        if (!slot) slot = detail::StoreAppStatic(index_, make_());
        return static_cast<detail::AppStaticValue<T>*>(slot)->value;
    }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }
    AppStatic& operator=(T value) {
        Get() = std::move(value);
        return *this;
    }

  private:
    std::size_t index_;
    std::function<std::unique_ptr<detail::AppStaticSlot>()> make_;
};

}  // namespace ls
