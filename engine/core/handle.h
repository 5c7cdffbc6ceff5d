#pragma once
// Handles: the only way game code keeps hold of an object or component across frames.

#include <cstdint>
#include <functional>

namespace ls {

class Object;

/// Index into the application's object table plus the generation of that slot. Index 0 is never
/// used, so a zeroed id is null; a destroyed object's slot gets a new generation, so old ids go stale.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const HandleId&) const = default;
    explicit operator bool() const { return index != 0; }
};

/// The live object behind an id in the current application, or nullptr when it is gone.
Object* ResolveHandle(HandleId id);

/// A weak reference to a game object or component. Reads as null once the target is destroyed (at
/// the end of the frame in which it was destroyed, or at once for an immediate destruction).
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// Refers to `object`; a null pointer gives a null handle.
    Handle(T* object);

    /// The target, or nullptr when it was destroyed or never set.
    T* Get() const { return static_cast<T*>(ResolveHandle(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    HandleId id() const { return id_; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }

    /// Converts to a handle of a base type.
    template <class Base>
    operator Handle<Base>() const {
        return Handle<Base>(static_cast<Base*>(Get()));
    }

  private:
    HandleId id_;
};

}  // namespace ls
