/*
 * Gives each field type a FieldOps table of load, save and copy functions that work on untyped
 * pointers, so a caller can handle a field without knowing its type. The pointer must address an
 * object of exactly the trait's type. Arrays and structs hand each part on to its own table or
 * layout, passing the context along, so nesting works to any depth. Load reports bad input by
 * throwing, Save writes the form that Load reads, and Copy redirects object references through the
 * CloneContext.
 */
#pragma once
// How each supported field type is loaded from JSON, written back and cloned. Included by schema.h.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/enum_names.h"
#include "engine/core/schema.h"
#include "engine/math/types.h"

namespace ls {

namespace detail {
// Messages of a ContentError start with their field path ("shots[2].speed: expected a number"); one
// thrown for the value itself starts with ": ".
/// What follows a field name for an inner message: "" before ": " and "[", else ".".
std::string PathJoin(const std::string& inner);
// Being [[noreturn]], these let a loader end in a refusal without a return value after it.
[[noreturn]] void ThrowFieldType(const char* expected, const nlohmann::json& got);
[[noreturn]] void ThrowAt(const std::string& where, const std::string& message);
/// Rethrows a ContentError of an element with "[index]" in front of its field path.
[[noreturn]] void RethrowElement(std::size_t index);
/// True for a whole number from INT32_MIN to INT32_MAX (a large unsigned one read as int64_t would wrap:
/// 18446744073709551516 reads as -100).
bool FitsInt32(const nlohmann::json& value);
/// A number that fits a 32-bit float (finite, at most 3.4e38 either way); throws for any other value.
float LoadFloat(const nlohmann::json& value);
// Two numbers also come back as a Vec3, with z left at zero; `size` must not exceed 3, the
// components there are to fill.
Vec3 LoadVec(const nlohmann::json& value, int size);
Quat LoadEuler(const nlohmann::json& value);
nlohmann::json SaveEuler(const Quat& q);
Color LoadColor(const nlohmann::json& value);
/// Splits "#id", "#id/Child/Path" or either with ":Type" and resolves the object; throws for any other
/// text.
GameObject* LoadObjectRef(const nlohmann::json& value, LoadContext& context, std::string& typeName);
/// The component that a reference names on `object`: of type `typeName` when given, else the first
/// that `accept` takes. Throws when there is none.
Component* FindReferencedComponent(GameObject& object, const std::string& typeName,
                                   bool (*accept)(Component*), const char* wanted);
std::string ObjectRefText(Object* object);
// Null is refused here, so a caller that allows it must test for it first.
std::string AssetPath(const nlohmann::json& value);
}  // namespace detail

// Plain values: numbers, flags, text.
template <class T>
struct PlainFieldTraits {
    // A derived trait that declares its own Save hides this one, while its `&Copy` still finds the
    // function below. This body is instantiated only if used, so a type that JSON can't hold may
    // still inherit Copy.
    static void Save(const void* f, nlohmann::json& out) { out = *static_cast<const T*>(f); }
    // Plain assignment suits only types that hold no object references: a Handle copied this way
    // would still point at the original's object instead of the clone's.
    static void Copy(const void* from, void* to, const CloneContext&) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
    // The kind is tested before get(), which would throw the JSON library's own error for a
    // number, and RethrowElement puts an index only on a ContentError.
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        if (!v.is_boolean()) detail::ThrowFieldType("true or false", v);
        *static_cast<bool*>(f) = v.get<bool>();
    }
    static inline const FieldOps ops{"bool", &Load, &Save, &Copy};
};

template <>
struct FieldTraits<int32_t> : PlainFieldTraits<int32_t> {
    // Without the range test get() would narrow silently: 3000000000 would become -1294967296.
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        if (!detail::FitsInt32(v)) detail::ThrowFieldType("a 32-bit whole number", v);
        *static_cast<int32_t*>(f) = v.get<int32_t>();
    }
    static inline const FieldOps ops{"int", &Load, &Save, &Copy};
};

template <>
struct FieldTraits<uint64_t> : PlainFieldTraits<uint64_t> {
    // The parser stores whole numbers of zero or more as unsigned, so this refuses -1 and 1.5. A
    // JSON value built in code from a signed int is refused too, even when it is positive.
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        if (!v.is_number_unsigned()) detail::ThrowFieldType("a whole number of zero or more", v);
        *static_cast<uint64_t*>(f) = v.get<uint64_t>();
    }
    static inline const FieldOps ops{"uint64", &Load, &Save, &Copy};
};

template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        *static_cast<float*>(f) = detail::LoadFloat(v);
    }
    static inline const FieldOps ops{"float", &Load, &Save, &Copy};
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        if (!v.is_string()) detail::ThrowFieldType("a string", v);
        *static_cast<std::string*>(f) = v.get<std::string>();
    }
    static inline const FieldOps ops{"string", &Load, &Save, &Copy};
};

// Enums are stored by name: reordering the enumerators keeps existing content valid, renaming an
// entry doesn't.
template <NamedEnum E>
struct FieldTraits<E> : PlainFieldTraits<E> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        std::string known;
        if (v.is_string()) {
            // The match is exact, including case.
            for (const auto& entry : EnumNames(E{})) {
                if (entry.name == v.get<std::string>()) {
                    *static_cast<E*>(f) = entry.value;
                    return;
                }
            }
        }
        // Reached by an unknown name and by a value that isn't text; the list of names is built
        // only for this message.
        for (const auto& entry : EnumNames(E{}))
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        detail::ThrowAt("", "expected one of " + known + ", got " + v.dump());
    }
    // The inherited Save would write the enumerator's number, which Load refuses.
    static void Save(const void* f, nlohmann::json& out) {
        out = std::string(EnumToName(*static_cast<const E*>(f)));
    }
    // The base class depends on the template parameter, so Copy must be named with its class; a
    // bare `&Copy` wouldn't be found. The asset trait below does the same.
    static inline const FieldOps ops{"enum", &Load, &Save, &PlainFieldTraits<E>::Copy};
};

template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        Vec3 p = detail::LoadVec(v, 2);
        *static_cast<Vec2*>(f) = {p.x, p.y};
    }
    static void Save(const void* f, nlohmann::json& out) {
        auto& p = *static_cast<const Vec2*>(f);
        // A braced list of numbers becomes a JSON array, here [x, y].
        out = {p.x, p.y};
    }
    static inline const FieldOps ops{"vector2", &Load, &Save, &Copy};
};

template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        *static_cast<Vec3*>(f) = detail::LoadVec(v, 3);
    }
    static void Save(const void* f, nlohmann::json& out) {
        auto& p = *static_cast<const Vec3*>(f);
        out = {p.x, p.y, p.z};
    }
    static inline const FieldOps ops{"vector3", &Load, &Save, &Copy};
};

// Rotations are authored as Euler triples in degrees.
template <>
struct FieldTraits<Quat> : PlainFieldTraits<Quat> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        *static_cast<Quat*>(f) = detail::LoadEuler(v);
    }
    // Only saving goes through angles. Cloning uses the inherited Copy, which takes the quaternion
    // as it is.
    static void Save(const void* f, nlohmann::json& out) {
        out = detail::SaveEuler(*static_cast<const Quat*>(f));
    }
    static inline const FieldOps ops{"rotation", &Load, &Save, &Copy};
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        *static_cast<Color*>(f) = detail::LoadColor(v);
    }
    // Alpha is written even when it is 1, because Load accepts nothing but four channels.
    static void Save(const void* f, nlohmann::json& out) {
        auto& c = *static_cast<const Color*>(f);
        out = {c.r, c.g, c.b, c.a};
    }
    static inline const FieldOps ops{"colour", &Load, &Save, &Copy};
};

// Elements go through their own table, so an array may hold structs, references or further arrays.
// T can't be bool: std::vector<bool> packs its bits and has no element to point at.
template <class T>
struct FieldTraits<std::vector<T>> {
    static void Load(void* f, const nlohmann::json& v, LoadContext& context) {
        if (!v.is_array()) detail::ThrowFieldType("an array", v);
        auto& out = *static_cast<std::vector<T>*>(f);
        // Clearing first makes every element start from its default; resize() alone would keep the
        // old ones, along with any member that their loader leaves untouched.
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A bad speed in the third element leaves here as "[2].speed: ...". The elements
            // before it stay loaded and the later ones stay at their defaults.
            try {
                FieldTraits<T>::ops.load(&out[i], v[i], context);
            } catch (...) {
                detail::RethrowElement(i);
            }
        }
    }
    static void Save(const void* f, nlohmann::json& out) {
        // Set explicitly so that an empty list saves as [], not as null, which Load refuses.
        out = nlohmann::json::array();
        for (const T& item : *static_cast<const std::vector<T>*>(f)) {
            nlohmann::json j;
            FieldTraits<T>::ops.save(&item, j);
            out.push_back(std::move(j));
        }
    }
    // Assigning the whole vector would skip the remapping of references inside the elements.
    // `from` and `to` must be different vectors, as clearing the target would otherwise empty the
    // source.
    static void Copy(const void* from, void* to, const CloneContext& context) {
        auto& src = *static_cast<const std::vector<T>*>(from);
        auto& dst = *static_cast<std::vector<T>*>(to);
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::ops.copy(&src[i], &dst[i], context);
    }
    static inline const FieldOps ops{"array", &Load, &Save, &Copy};
};

// References: "#id" (or "#id/Child/Path") for an object, "#id:Type" (or "#id" for the first that fits)
// for a component.
template <class T>
struct FieldTraits<Handle<T>> {
    static void Load(void* f, const nlohmann::json& v, LoadContext& context) {
        auto& out = *static_cast<Handle<T>*>(f);
        // Null is a valid value and clears the handle; LoadObjectRef would refuse it.
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        std::string typeName;
        GameObject* object = detail::LoadObjectRef(v, context, typeName);
        // An object field takes no ":Type", while a component field treats it as optional.
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!typeName.empty())
                detail::ThrowAt("", "expected an object reference \"#id\", got " + v.dump());
            out = Handle<GameObject>(object);
        } else {
            // The lambda captures nothing, so it converts to the plain function pointer `accept`.
            // T may be a base class: the first component that casts to it fits.
            Component* c = detail::FindReferencedComponent(
                *object, typeName, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, "component");
            // Can't be null, since `accept` has already made the same cast on this component.
            out = Handle<T>(dynamic_cast<T*>(c));
        }
    }
    // A handle whose Get() gives null is saved as null and loads back empty.
    static void Save(const void* f, nlohmann::json& out) {
        T* target = static_cast<const Handle<T>*>(f)->Get();
        out = target ? nlohmann::json(detail::ObjectRefText(target)) : nlohmann::json(nullptr);
    }
    static void Copy(const void* from, void* to, const CloneContext& context) {
        // Remap supplies the object that the clone should refer to. Its result is cast unchecked,
        // so it must be of the target's own type.
        T* target = static_cast<const Handle<T>*>(from)->Get();
        *static_cast<Handle<T>*>(to) = Handle<T>(target ? static_cast<T*>(context.Remap(target)) : nullptr);
    }
    static inline const FieldOps ops{"reference", &Load, &Save, &Copy};
};

template <class T>
struct FieldTraits<AssetRef<T>> : PlainFieldTraits<AssetRef<T>> {
    static void Load(void* f, const nlohmann::json& v, LoadContext& context) {
        auto& out = *static_cast<AssetRef<T>*>(f);
        if (v.is_null()) {
            out = {};
            return;
        }
        std::string path = detail::AssetPath(v);
        // The cast is unchecked and relies on LoadAsset honouring the typeid it is given. The path
        // is kept beside the asset because Save writes it back.
        out = AssetRef<T>(std::static_pointer_cast<const T>(context.LoadAsset(path, typeid(T))), path);
    }
    static void Save(const void* f, nlohmann::json& out) {
        auto& ref = *static_cast<const AssetRef<T>*>(f);
        out = ref ? nlohmann::json("@" + ref.path()) : nlohmann::json(nullptr);
    }
    static inline const FieldOps ops{"asset", &Load, &Save, &PlainFieldTraits<AssetRef<T>>::Copy};
};

// Authored structs that describe their own fields.
template <Describable S>
struct FieldTraits<S> {
    static void Load(void* f, const nlohmann::json& v, LoadContext& context) {
        if (!v.is_object()) detail::ThrowFieldType("an object", v);
        // The context goes along so that references and assets inside the struct can be resolved.
        LayoutOf<S>().Load(f, v, context);
    }
    static void Save(const void* f, nlohmann::json& out) { LayoutOf<S>().Save(f, out); }
    // Goes field by field through the layout, as plain assignment would leave handles in the
    // struct pointing at the original's objects.
    static void Copy(const void* from, void* to, const CloneContext& context) {
        LayoutOf<S>().Copy(from, to, context);
    }
    static inline const FieldOps ops{"struct", &Load, &Save, &Copy};
};

}  // namespace ls
