/*
 * Serves a type's recorded layout: finding fields and operations by name, moving values between an
 * object and JSON, cloning, and listing required references left unset. An object is reached as
 * raw memory, its start plus each field's offset, and the field's ops do the typed work. The check
 * for unset references saves the object to JSON first and then inspects that JSON, so it depends
 * on how the ops write a reference that names nothing.
 */
#include "engine/core/schema.h"

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"

namespace ls {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Vector2:
            return "vector2";
        case ArgKind::Vector3:
            return "vector3";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so
    // compilers can warn when a new kind lacks a name here.
    return "?";
}

const FieldInfo* TypeLayout::FindField(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* TypeLayout::FindOperation(std::string_view name) const {
    for (const auto& op : operations)
        if (op.name == name) return &op;
    return nullptr;
}

// Arguments are matched by position, so only trailing ones can be left out: for (string, float) a
// lone argument is checked against string. An empty list is accepted by every operation.
bool OperationInfo::Accepts(Arguments given) const {
    if (given.size() > params.size()) return false;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (!ArgFits(params[i], KindOf(given[i]))) return false;
    return true;
}

std::string OperationInfo::Signature() const {
    std::string out = "(";
    for (std::size_t i = 0; i < params.size(); ++i)
        out += (i ? ", " : "") + std::string(ArgKindName(params[i]));
    return out + ")";
}

// Builds a default value of the wanted kind and passes it to the overload below, which looks at
// its kind and not at its content.
const OperationInfo* TypeLayout::FindOperation(std::string_view name, ArgKind given) const {
    const Argument one = [&]() -> Argument {
        switch (given) {
            case ArgKind::Bool:
                return false;
            case ArgKind::Int:
                return int32_t{0};
            case ArgKind::Float:
                return 0.0f;
            case ArgKind::String:
                return std::string();
            case ArgKind::Object:
                return Handle<GameObject>();
            case ArgKind::Vector2:
                return Vec2{};
            case ArgKind::Vector3:
                return Vec3{};
            case ArgKind::None:
                break;
        }
        return {};
    }();
    return FindOperation(name, AsArguments(one));
}

// Three passes, strictest first, then the name alone. A result therefore does not prove that the
// arguments fit, and null means no operation has that name. With LevelFailed() and
// LevelFailed(float), an empty list picks the first in the exact pass, while one int picks the
// second in the next pass.
const OperationInfo* TypeLayout::FindOperation(std::string_view name, Arguments given) const {
    auto exact = [&](const OperationInfo& op) {
        if (op.params.size() != given.size()) return false;
        for (std::size_t i = 0; i < given.size(); ++i)
            if (op.params[i] != KindOf(given[i])) return false;
        return true;
    };
    for (const auto& op : operations)
        if (op.name == name && exact(op)) return &op;
    // A whole number reaches an operation taking a float; arguments left out read as defaults.
    for (const auto& op : operations)
        if (op.name == name && op.params.size() == given.size() && op.Accepts(given)) return &op;
    // Here an operation may take more parameters than were given. It comes last so that a match in
    // count wins over one filled up with defaults.
    for (const auto& op : operations)
        if (op.name == name && op.Accepts(given)) return &op;
    return FindOperation(name);
}

// Values go straight into the object as they are met, so a throw leaves earlier fields already
// changed. Fields absent from the JSON keep what they held.
void TypeLayout::Load(void* object, const nlohmann::json& values, LoadContext& context) const {
    // Starts with a colon because it knows no field name; for a nested struct the catch below puts
    // the name in front.
    if (!values.is_object()) throw ContentError(": expected an object of fields, got " + values.dump());
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* field = FindField(it.key());
        if (!field) {
            std::string known;
            for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            throw ContentError(it.key() + ": unknown field" +
                               (known.empty() ? " (this type has none)" : " (known: " + known + ")"));
        }
        try {
            field->ops->load(static_cast<char*>(object) + field->offset, it.value(), context);
        } catch (const ContentError& e) {
            // Nested paths read "shots[2].speed: ...".
            throw ContentError(field->name + detail::PathJoin(e.what()));
        }
    }
}

// Replaces whatever `out` held. A type without fields gives an empty object, not null.
void TypeLayout::Save(const void* object, nlohmann::json& out) const {
    out = nlohmann::json::object();
    for (const auto& f : fields) f.ops->save(static_cast<const char*>(object) + f.offset, out[f.name]);
}

// Both pointers must point to objects of the type this layout was built from, since the offsets
// are applied unchecked.
void TypeLayout::Copy(const void* from, void* to, const CloneContext& context) const {
    for (const auto& f : fields)
        f.ops->copy(static_cast<const char*>(from) + f.offset, static_cast<char*>(to) + f.offset, context);
}

namespace {
// Nesting of authored structs walked for required fields; a struct that holds itself stops there.
constexpr int kRequiredDepth = 8;

// The starting layout uses up one level, so the eighth layout in a chain is still examined and a
// ninth is not.
bool HasRequiredWithin(const TypeLayout& layout, int depth) {
    if (depth == 0) return false;
    for (const auto& f : layout.fields)
        if (f.requirement != Requirement::None || (f.nested && HasRequiredWithin(f.nested(), depth - 1)))
            return true;
    return false;
}
}  // namespace

bool TypeLayout::HasRequired() const { return HasRequiredWithin(*this, kRequiredDepth); }

// Works on the fields as Save writes them: a reference that names nothing writes null.
void TypeLayout::CollectUnset(const nlohmann::json& saved, const std::string& prefix,
                              std::vector<std::string>& out) const {
    for (const auto& f : fields) {
        auto it = saved.find(f.name);
        if (it == saved.end()) continue;
        const std::string path = prefix + f.name;
        const nlohmann::json& value = *it;
        // A null reference or an empty Set list is reported once, as a whole. Otherwise null
        // entries are reported one by one: a list `targets` saved as [ref, null] gives
        // "targets[1]". An empty Entries list reports nothing.
        if (f.requirement == Requirement::Set && (value.is_null() || (value.is_array() && value.empty()))) {
            out.push_back(path);
        } else if (f.requirement != Requirement::None && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                if (value[i].is_null()) out.push_back(path + "[" + std::to_string(i) + "]");
        }
        // The descent follows the saved values, so it ends with the data even when a struct type
        // can hold itself.
        if (!f.nested || !f.nested().HasRequired()) continue;
        if (value.is_object()) f.nested().CollectUnset(value, path + ".", out);
        if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i)
                if (value[i].is_object())
                    f.nested().CollectUnset(value[i], path + "[" + std::to_string(i) + "].", out);
    }
}

std::vector<std::string> TypeLayout::UnsetRequired(const void* object) const {
    std::vector<std::string> unset;
    if (!HasRequired()) return unset;
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& f : fields)
        if (f.requirement != Requirement::None || (f.nested && f.nested().HasRequired()))
            f.ops->save(static_cast<const char*>(object) + f.offset, saved[f.name]);
    CollectUnset(saved, "", unset);
    return unset;
}

}  // namespace ls
