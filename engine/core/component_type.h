#pragma once
// What the engine knows of each component type: its name for content files, how to make one, its
// authored fields and operations, which hooks it has and which companions it requires.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/schema.h"

namespace ls {

class Collider;    // defined by the physics facility
struct Collision;  // defined by the physics facility

/// The hook table: a null entry means the type does not have that hook, and costs nothing.
struct ComponentHooks {
    void (*onCreate)(Component&) = nullptr;
    void (*onEnable)(Component&) = nullptr;
    void (*onStart)(Component&) = nullptr;
    void (*onFixedUpdate)(Component&) = nullptr;
    void (*onUpdate)(Component&) = nullptr;
    void (*onLateUpdate)(Component&) = nullptr;
    void (*onDisable)(Component&) = nullptr;
    void (*onDestroy)(Component&) = nullptr;
    void (*onGui)(Component&) = nullptr;
    void (*onTriggerEnter)(Component&, Collider&) = nullptr;
    void (*onCollisionEnter)(Component&, const Collision&) = nullptr;
};

class ComponentType {
  public:
    /// The name content files use; the C++ type name until the type is registered.
    std::string name;
    ComponentHooks hooks;
    const TypeLayout* layout = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    /// Companions added first when this type is added to an object that has none of them.
    std::vector<const ComponentType*> required;
    /// Whether a component is of this type or derives from it.
    bool (*isInstance)(const Component&) = nullptr;
};

template <class T>
const ComponentType& TypeOf();

/// The registered type of that name, or nullptr.
const ComponentType* FindComponentType(std::string_view name);

/// Every registered type, in registration order.
const std::vector<const ComponentType*>& RegisteredComponentTypes();

namespace detail {
void RegisterComponentType(ComponentType& type, std::string name);

// Whether T has a member of that name of any kind and access: name look-up in a class derived from T
// and from a decoy that surely has one is ambiguous exactly when T has one too. Hooks are found by
// their exact public form; one declared in any other form (private, other parameters, another return
// type) would never be called, so it stops the build with the form it must take.
#define LS_HOOK_NAME_PROBE(Hook)            \
    struct Hook##Decoy {                    \
        void Hook();                        \
    };                                      \
    template <class T>                      \
    struct Hook##Probe : T, Hook##Decoy {}; \
    template <class T>                      \
    concept Declares##Hook = !requires {    \
        &Hook##Probe<T>::Hook;              \
    };
LS_HOOK_NAME_PROBE(OnCreate)
LS_HOOK_NAME_PROBE(OnEnable)
LS_HOOK_NAME_PROBE(OnStart)
LS_HOOK_NAME_PROBE(OnFixedUpdate)
LS_HOOK_NAME_PROBE(OnUpdate)
LS_HOOK_NAME_PROBE(OnLateUpdate)
LS_HOOK_NAME_PROBE(OnDisable)
LS_HOOK_NAME_PROBE(OnDestroy)
LS_HOOK_NAME_PROBE(OnGui)
LS_HOOK_NAME_PROBE(OnTriggerEnter)
LS_HOOK_NAME_PROBE(OnCollisionEnter)
#undef LS_HOOK_NAME_PROBE

template <class T>
void CheckHookForms() {
    static_assert(
        !std::is_final_v<T>,
        "a component type may not be final: the engine derives from it to see every hook it declares");
    if constexpr (!std::is_final_v<T>) {
        static_assert(
            !DeclaresOnCreate<T> ||
                requires(T & t) {
                    { t.OnCreate() } -> std::same_as<void>;
                },
            "a component's OnCreate must be public: void OnCreate()");
        static_assert(
            !DeclaresOnEnable<T> ||
                requires(T & t) {
                    { t.OnEnable() } -> std::same_as<void>;
                },
            "a component's OnEnable must be public: void OnEnable()");
        static_assert(
            !DeclaresOnStart<T> ||
                requires(T & t) {
                    { t.OnStart() } -> std::same_as<void>;
                },
            "a component's OnStart must be public: void OnStart()");
        static_assert(
            !DeclaresOnFixedUpdate<T> ||
                requires(T & t) {
                    { t.OnFixedUpdate() } -> std::same_as<void>;
                },
            "a component's OnFixedUpdate must be public: void OnFixedUpdate()");
        static_assert(
            !DeclaresOnUpdate<T> ||
                requires(T & t) {
                    { t.OnUpdate() } -> std::same_as<void>;
                },
            "a component's OnUpdate must be public: void OnUpdate()");
        static_assert(
            !DeclaresOnLateUpdate<T> ||
                requires(T & t) {
                    { t.OnLateUpdate() } -> std::same_as<void>;
                },
            "a component's OnLateUpdate must be public: void OnLateUpdate()");
        static_assert(
            !DeclaresOnDisable<T> ||
                requires(T & t) {
                    { t.OnDisable() } -> std::same_as<void>;
                },
            "a component's OnDisable must be public: void OnDisable()");
        static_assert(
            !DeclaresOnDestroy<T> ||
                requires(T & t) {
                    { t.OnDestroy() } -> std::same_as<void>;
                },
            "a component's OnDestroy must be public: void OnDestroy()");
        static_assert(
            !DeclaresOnGui<T> ||
                requires(T & t) {
                    { t.OnGui() } -> std::same_as<void>;
                },
            "a component's OnGui must be public: void OnGui()");
        static_assert(
            !DeclaresOnTriggerEnter<T> ||
                requires(T & t, Collider & other) {
                    { t.OnTriggerEnter(other) } -> std::same_as<void>;
                },
            "a component's OnTriggerEnter must be public: void OnTriggerEnter(Collider&)");
        static_assert(
            !DeclaresOnCollisionEnter<T> ||
                requires(T & t, const Collision& collision) {
                    { t.OnCollisionEnter(collision) } -> std::same_as<void>;
                },
            "a component's OnCollisionEnter must be public: void OnCollisionEnter(const Collision&)");
    }
}

template <class T>
ComponentType MakeComponentType() {
    CheckHookForms<T>();
    ComponentType type;
    type.name = typeid(T).name();
    if constexpr (Describable<T>)
        type.layout = &LayoutOf<T>();
    else {
        static const TypeLayout empty;
        type.layout = &empty;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    auto& h = type.hooks;
    if constexpr (requires(T & t) { t.OnCreate(); })
        h.onCreate = [](Component& c) { static_cast<T&>(c).OnCreate(); };
    if constexpr (requires(T & t) { t.OnEnable(); })
        h.onEnable = [](Component& c) { static_cast<T&>(c).OnEnable(); };
    if constexpr (requires(T & t) { t.OnStart(); })
        h.onStart = [](Component& c) { static_cast<T&>(c).OnStart(); };
    if constexpr (requires(T & t) { t.OnFixedUpdate(); })
        h.onFixedUpdate = [](Component& c) { static_cast<T&>(c).OnFixedUpdate(); };
    if constexpr (requires(T & t) { t.OnUpdate(); })
        h.onUpdate = [](Component& c) { static_cast<T&>(c).OnUpdate(); };
    if constexpr (requires(T & t) { t.OnLateUpdate(); })
        h.onLateUpdate = [](Component& c) { static_cast<T&>(c).OnLateUpdate(); };
    if constexpr (requires(T & t) { t.OnDisable(); })
        h.onDisable = [](Component& c) { static_cast<T&>(c).OnDisable(); };
    if constexpr (requires(T & t) { t.OnDestroy(); })
        h.onDestroy = [](Component& c) { static_cast<T&>(c).OnDestroy(); };
    if constexpr (requires(T & t) { t.OnGui(); }) h.onGui = [](Component& c) { static_cast<T&>(c).OnGui(); };
    if constexpr (requires(T & t, Collider & other) { t.OnTriggerEnter(other); })
        h.onTriggerEnter = [](Component& c, Collider& other) { static_cast<T&>(c).OnTriggerEnter(other); };
    if constexpr (requires(T & t, const Collision& collision) { t.OnCollisionEnter(collision); })
        h.onCollisionEnter = [](Component& c, const Collision& k) { static_cast<T&>(c).OnCollisionEnter(k); };
    return type;
}

template <class T>
ComponentType& MutableTypeOf() {
    static ComponentType type = MakeComponentType<T>();
    return type;
}
}  // namespace detail

/// The type record of T, built on first use (registered or not).
template <class T>
const ComponentType& TypeOf() {
    return detail::MutableTypeOf<T>();
}

/// Returned by RegisterComponent to declare required companions.
template <class T>
class ComponentRegistration {
  public:
    explicit ComponentRegistration(ComponentType& type) : type_(type) {}
    /// Adding T to an object that has no C adds a C first.
    template <class C>
    ComponentRegistration& Requires() {
        for (auto* r : type_.required)
            if (r == &TypeOf<C>()) return *this;
        type_.required.push_back(&TypeOf<C>());
        return *this;
    }

  private:
    ComponentType& type_;
};

/// Makes T known to content files by `name`. Registering again is harmless.
template <class T>
ComponentRegistration<T> RegisterComponent(std::string name) {
    auto& type = detail::MutableTypeOf<T>();
    detail::RegisterComponentType(type, std::move(name));
    return ComponentRegistration<T>(type);
}

}  // namespace ls
