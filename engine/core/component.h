#pragma once
// Components: the behaviours attached to game objects.
//
// Hooks are plain PUBLIC member functions that a type declares only when it needs them; they are
// found when the type is first used, so a component without OnUpdate costs nothing per frame:
//
//   OnCreate()        once, the first moment its object is active in the hierarchy
//   OnEnable()        after OnCreate and at every later activation (or re-enabling)
//   OnStart()         once, at the start of its first frame active and enabled
//   OnFixedUpdate()   every physics step (Time::DeltaTime() is the step there)
//   OnUpdate()        every frame
//   OnLateUpdate()    every frame after all other per-frame work
//   OnDisable()       when its object becomes inactive, it is disabled, or before destruction
//   OnDestroy()       when destroyed through the engine (only if OnCreate ran)
//   OnGui()           when the immediate-mode GUI is drawn
//   OnTriggerEnter(Collider&), OnCollisionEnter(const Collision&)   after the physics step
//
// A member with a hook's name in any other form (private or protected, other parameters, another
// return type) stops the build with the form it must take; component types may not be final.

#include <string_view>

#include "engine/core/argument.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace ls {

class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    /// A disabled component gets no per-frame hooks; switching calls OnDisable / OnEnable.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }
    /// Destroy() was called and the end of the frame has not come yet.
    bool pendingDestroy() const { return pendingDestroy_; }

    // Companions, forwarded to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;

    // Delayed calls by operation name, in scaled time. They go on while the object is inactive and end
    // when the component is destroyed or they are cancelled; none fires while the time scale is 0.
    /// Calls the operation `name` (one that takes no argument) once after `delay` seconds.
    void Invoke(std::string_view name, float delay);
    /// Calls it after `delay` seconds and then every `rate` seconds.
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Timed sequences (coroutines). They run at once up to their first wait, and stop when the object is
    // deactivated or destroyed, or on request.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    /// Calls the operation `name` on every component of this object that declares one.
    void SendMessage(std::string_view name, const Argument& argument = {}) const;
    /// The same on this object and then on each ancestor.
    void SendMessageUpwards(std::string_view name, const Argument& argument = {}) const;

  protected:
    Component() = default;

  private:
    friend class Application;
    friend class GameObject;
    friend class ObjectIndex;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t serial_ = 0;        // creation order: the order hooks run in
    std::size_t indexSlot_ = 0;  // place in the application's index of its type
    bool enabled_ = true;
    bool created_ = false;  // OnCreate ran
    bool live_ = false;     // OnEnable ran and OnDisable has not since
    bool started_ = false;  // OnStart ran
    bool startQueued_ = false;
    bool hooked_ = false;  // in the per-frame hook lists
    bool pendingDestroy_ = false;
};

}  // namespace ls

// Defines the templates above once GameObject is complete.
#include "engine/core/game_object.h"
