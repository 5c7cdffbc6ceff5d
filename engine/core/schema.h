#pragma once
// The one-place description of a component's (or authored struct's) fields and named operations.
// A type writes it once:
//
//   void DamageManager::Describe(Schema& s) {
//       s.Field("hp", hp).Field("npcType", npcType).Field("bombPartical", bombParticles);
//       s.Operation("Dead", &DamageManager::Dead);
//   }
//
// and that serves content loading (with type checks), template cloning, delayed calls, messages and
// event bindings by name, and the debug dump. A reference the type cannot work without is described
// with `s.Required("bullet", bullet)`: loading names it when it is left unset.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/argument.h"

namespace ls {

class Component;
class GameObject;
class Object;

/// What content loading needs from the loader: references to objects of the same file and assets.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    /// The object that `#id` names in the file being loaded, or with `#id/Child/Path` the descendant at
    /// that path below it; throws ContentError when none is there.
    virtual GameObject* ResolveObject(std::string_view reference) = 0;
    /// The asset at `path` (relative to content/, without the `@`), loaded as `type`; throws
    /// ContentError when it is missing, of another kind, or broken.
    virtual std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type) = 0;
};

/// What cloning needs: the clone of each object or component inside the cloned tree.
class CloneContext {
  public:
    virtual ~CloneContext() = default;
    /// The clone of `original` when it lies inside the tree being cloned, else `original` itself.
    virtual Object* Remap(Object* original) const = 0;
};

/// How to load, save and clone one C++ field type. One static instance per type.
struct FieldOps {
    const char* kindName;
    void (*load)(void* field, const nlohmann::json& value, LoadContext& context);
    void (*save)(const void* field, nlohmann::json& out);
    void (*copy)(const void* from, void* to, const CloneContext& context);
};

class TypeLayout;

/// What a field must name for its type to work (Schema::Required, Schema::RequiredEntries).
enum class Requirement : uint8_t {
    None,
    /// A reference that names something; a list of them with at least one entry, each naming something.
    Set,
    /// A list that may be empty, each of whose entries names something.
    Entries,
};

struct FieldInfo {
    std::string name;
    std::ptrdiff_t offset = 0;  ///< bytes from the start of the described object
    const FieldOps* ops = nullptr;
    /// Loading names the field when it is left unset against this.
    Requirement requirement = Requirement::None;
    /// For an authored struct, or a list of them: its layout, whose own required fields count too.
    const TypeLayout& (*nested)() = nullptr;
};

struct OperationInfo {
    std::string name;
    /// The kinds of its parameters, in order; empty when it takes none.
    std::vector<ArgKind> params;
    /// Calls it. A missing argument, or one of another kind, reads as the parameter type's default.
    std::function<void(Component&, Arguments)> call;

    /// The kind of its first parameter; None when it takes none.
    ArgKind arg() const { return params.empty() ? ArgKind::None : params.front(); }
    /// Whether `given` can be handed to it: no more arguments than it takes, each fitting its parameter
    /// (ArgFits); those left out read as defaults.
    bool Accepts(Arguments given) const;
    /// "(string, float)", "()".
    std::string Signature() const;
};

/// The fields and operations of one described type, recorded once from a default instance.
class TypeLayout {
  public:
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view name) const;
    /// The first operation of that name, whatever it takes.
    const OperationInfo* FindOperation(std::string_view name) const;
    /// The operation of that name for an argument of kind `given`: one taking exactly that kind, else
    /// (for an int) one taking a float, else the first of that name. Operations may share a name when
    /// they take different kinds ("LevelFailed()" and "LevelFailed(float)").
    const OperationInfo* FindOperation(std::string_view name, ArgKind given) const;
    /// The operation of that name for these arguments: one taking exactly their kinds, else one that
    /// accepts them (OperationInfo::Accepts), else the first of that name.
    const OperationInfo* FindOperation(std::string_view name, Arguments given) const;

    /// Loads the authored fields of a JSON object into `object`. An unknown field or a value of the
    /// wrong type throws ContentError naming the field path ("shots[2].speed: expected a number").
    void Load(void* object, const nlohmann::json& values, LoadContext& context) const;
    /// Writes every field as JSON (the debug dump).
    void Save(const void* object, nlohmann::json& out) const;
    /// Copies every field, remapping references into the cloned tree.
    void Copy(const void* from, void* to, const CloneContext& context) const;
    /// The required fields of `object` left unset, by path ("bullet", "shots[2].target"): a reference
    /// or asset that names nothing, a required list that is empty, an entry of one that names nothing.
    std::vector<std::string> UnsetRequired(const void* object) const;
    /// Whether a field, or a field of a struct in it, is required.
    bool HasRequired() const;

  private:
    void CollectUnset(const nlohmann::json& saved, const std::string& prefix,
                      std::vector<std::string>& out) const;
};

template <class T>
struct FieldTraits;  // specialised for every supported field type in field_traits.h

class Schema;

/// A type that describes itself.
template <class T>
concept Describable = requires(T& t, Schema& s) {
    t.Describe(s);
};

/// The layout of a described type, built once from a default instance.
template <Describable T>
const TypeLayout& LayoutOf();

template <class T>
class AssetRef;

/// Whether a field of type F names something and so can be left unset: what Schema::Required takes.
/// A reference type of its own says so with a specialisation deriving from std::true_type.
template <class F>
struct NamesSomething : std::false_type {};
template <class T>
struct NamesSomething<Handle<T>> : std::true_type {};
template <class T>
struct NamesSomething<AssetRef<T>> : std::true_type {};
template <class T>
struct NamesSomething<std::vector<T>> : NamesSomething<T> {};

/// Receives a type's description. Only the layout builder makes one.
class Schema {
  public:
    Schema(TypeLayout& layout, const void* object)
        : layout_(layout), object_(static_cast<const char*>(object)) {}

    /// An authored field. `field` must be a member of the object being described.
    template <class F>
    Schema& Field(const char* name, F& field) {
        layout_.fields.push_back({name, reinterpret_cast<const char*>(&field) - object_, &FieldTraits<F>::ops,
                                  Requirement::None, nullptr});
        if constexpr (Describable<F>) layout_.fields.back().nested = &LayoutOf<F>;
        if constexpr (requires {
                          typename F::value_type;
                          requires Describable<typename F::value_type>;
                      })
            if constexpr (std::is_same_v<F, std::vector<typename F::value_type>>)
                layout_.fields.back().nested = &LayoutOf<typename F::value_type>;
        return *this;
    }

    /// An authored reference (an object, component or asset, or a list of them) the type cannot work
    /// without. Loading a scene or template names it when it is left unset, and `longshot validate`
    /// refuses the file.
    template <class F>
    Schema& Required(const char* name, F& field) {
        static_assert(NamesSomething<F>::value,
                      "only a reference, an asset or a list of them can be required");
        Field(name, field);
        layout_.fields.back().requirement = Requirement::Set;
        return *this;
    }

    /// A list of references that may be empty, but none of whose entries may name nothing.
    template <class T>
    Schema& RequiredEntries(const char* name, std::vector<T>& field) {
        static_assert(NamesSomething<T>::value,
                      "only a list of references or assets can require its entries");
        Field(name, field);
        layout_.fields.back().requirement = Requirement::Entries;
        return *this;
    }

    /// An operation that takes no argument, or any number of bool, int32_t, float, std::string, object
    /// (GameObject* or Handle<GameObject>), Vec2 or Vec3 arguments: `SetFloat(const std::string&, float)`.
    template <class C, class... A>
    Schema& Operation(const char* name, void (C::*fn)(A...)) {
        auto call = [fn](Component& c, Arguments args) {
            CallWith(static_cast<C&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        layout_.operations.push_back({name, {ArgKindOf<std::remove_cvref_t<A>>()...}, std::move(call)});
        return *this;
    }

  private:
    template <class A>
    static constexpr ArgKind ArgKindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, int32_t>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            return ArgKind::String;
        else if constexpr (std::is_same_v<A, Handle<GameObject>> || std::is_same_v<A, GameObject*>)
            return ArgKind::Object;
        else if constexpr (std::is_same_v<A, Vec2>)
            return ArgKind::Vector2;
        else if constexpr (std::is_same_v<A, Vec3>)
            return ArgKind::Vector3;
        else
            static_assert(sizeof(A) == 0,
                          "operations take bool, int32_t, float, std::string, an object, Vec2 or Vec3");
    }

    template <class C, class... A, std::size_t... I>
    static void CallWith(C& c, void (C::*fn)(A...), Arguments args, std::index_sequence<I...>) {
        (c.*fn)(ArgumentAs<std::remove_cvref_t<A>>(I < args.size() ? &args[I] : nullptr)...);
    }

    // A missing or mismatched argument reads as the type's default, as a message sent without one does.
    // Text is handed by reference to the argument's own string, so a call copies nothing.
    template <class A>
    static decltype(auto) ArgumentAs(const Argument* a) {
        if constexpr (std::is_same_v<A, GameObject*>) {
            auto* h = a ? std::get_if<Handle<GameObject>>(a) : nullptr;
            return h ? h->Get() : nullptr;
        } else if constexpr (std::is_same_v<A, float>) {
            if (auto* i = a ? std::get_if<int32_t>(a) : nullptr) return static_cast<float>(*i);
            auto* v = a ? std::get_if<float>(a) : nullptr;
            return v ? *v : 0.0f;
        } else if constexpr (std::is_same_v<A, std::string>) {
            static const std::string empty;
            auto* v = a ? std::get_if<std::string>(a) : nullptr;
            return static_cast<const std::string&>(v ? *v : empty);
        } else {
            auto* v = a ? std::get_if<A>(a) : nullptr;
            return v ? *v : A{};
        }
    }

    TypeLayout& layout_;
    const char* object_;
};

template <Describable T>
const TypeLayout& LayoutOf() {
    static const TypeLayout layout = [] {
        TypeLayout l;
        T prototype{};
        Schema schema(l, &prototype);
        prototype.Describe(schema);
        return l;
    }();
    return layout;
}

}  // namespace ls

#include "engine/core/field_traits.h"
