#include "engine/core/schema.h"

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"

namespace ls {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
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

const OperationInfo* TypeLayout::FindOperation(std::string_view name, ArgKind given) const {
    for (const auto& op : operations)
        if (op.name == name && op.arg == given) return &op;
    // A whole number reaches an operation taking a float, as it does when it is the only one.
    if (given == ArgKind::Int)
        for (const auto& op : operations)
            if (op.name == name && op.arg == ArgKind::Float) return &op;
    return FindOperation(name);
}

void TypeLayout::Load(void* object, const nlohmann::json& values, LoadContext& context) const {
    if (!values.is_object()) throw ContentError(": expected an object of fields, got " + values.dump());
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* field = FindField(it.key());
        if (!field) {
            std::string known;
            for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            throw ContentError(it.key() + ": unknown field" + (known.empty() ? " (this type has none)" : " (known: " + known + ")"));
        }
        try {
            field->ops->load(static_cast<char*>(object) + field->offset, it.value(), context);
        } catch (const ContentError& e) {
            // Nested paths read "shots[2].speed: ...".
            throw ContentError(field->name + detail::PathJoin(e.what()));
        }
    }
}

void TypeLayout::Save(const void* object, nlohmann::json& out) const {
    out = nlohmann::json::object();
    for (const auto& f : fields) f.ops->save(static_cast<const char*>(object) + f.offset, out[f.name]);
}

void TypeLayout::Copy(const void* from, void* to, const CloneContext& context) const {
    for (const auto& f : fields)
        f.ops->copy(static_cast<const char*>(from) + f.offset, static_cast<char*>(to) + f.offset, context);
}

}  // namespace ls
