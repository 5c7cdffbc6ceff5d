#pragma once
// The common base of game objects and components: what a handle can point at.

#include "engine/core/handle.h"

namespace ls {

/// Base of everything a handle can refer to. Not copyable: objects live in the application and are
/// freed only through destruction by the engine.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The id handles use; null until the object joins an application.
    HandleId id() const { return id_; }

  private:
    friend class Application;
    HandleId id_;
};

template <class T>
Handle<T>::Handle(T* object) {
    if (object) id_ = static_cast<const Object*>(object)->id();
}

}  // namespace ls
