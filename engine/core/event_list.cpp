#include "engine/core/event_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ls {

namespace {
constexpr std::string_view kSetActive = "SetActive";

bool Accepts(ArgKind wanted, const Argument& given) {
    ArgKind kind = KindOf(given);
    return kind == wanted || kind == ArgKind::None || (wanted == ArgKind::Float && kind == ArgKind::Int);
}

// The component that takes the call: of the named type, else the first declaring the operation.
Component* Receiver(GameObject& target, std::string_view component, std::string_view operation) {
    for (auto& c : target.components()) {
        if (c->pendingDestroy()) continue;
        if (!component.empty() && c->type().name != component) continue;
        if (c->type().layout->FindOperation(operation)) return c.get();
    }
    return nullptr;
}

Argument LoadArgument(const nlohmann::json& v, LoadContext& context) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (detail::FitsInt32(v)) return v.get<int32_t>();
    if (v.is_number()) return detail::LoadFloat(v);
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        if (text.rfind('#', 0) == 0) return Handle<GameObject>(context.ResolveObject(text.substr(1)));
        return text;
    }
    throw ContentError(": an argument is a bool, a number, a string or \"#id\", got " + v.dump());
}
}  // namespace

bool CallOperation(GameObject& target, std::string_view component, std::string_view operation,
                   const Argument& argument) {
    if (operation == kSetActive && (component.empty() || component == "GameObject")) {
        auto* flag = std::get_if<bool>(&argument);
        target.SetActive(flag ? *flag : false);
        return true;
    }
    Component* receiver = Receiver(target, component, operation);
    if (!receiver) {
        Log("{}: no {} with an operation \"{}\" to call", target.name(), component.empty() ? "component" : component,
            operation);
        return false;
    }
    const OperationInfo* op = receiver->type().layout->FindOperation(operation, KindOf(argument));
    if (!Accepts(op->arg, argument)) {
        Log("{}: operation \"{}\" takes {}, was given {}", target.name(), operation, ArgKindName(op->arg),
            ArgKindName(KindOf(argument)));
        return false;
    }
    op->call(*receiver, argument);
    return true;
}

void EventList::Invoke() const {
    // A copy: a call may change the list it was raised from (a button rebinding itself).
    const std::vector<EventBinding> now = bindings;
    for (const EventBinding& b : now) {
        GameObject* target = b.target.Get();
        if (!target) {
            Log("an event binding to \"{}\" has no target (it was destroyed or never set)", b.operation);
            continue;
        }
        CallOperation(*target, b.component, b.operation, b.argument);
    }
}

void EventList::Add(GameObject* target, std::string operation, Argument argument, std::string component) {
    bindings.push_back({Handle<GameObject>(target), std::move(component), std::move(operation), std::move(argument)});
}

void FieldTraits<EventList>::Load(void* f, const nlohmann::json& v, LoadContext& context) {
    if (!v.is_array()) detail::ThrowFieldType("an array of bindings", v);
    auto& list = *static_cast<EventList*>(f);
    list.bindings.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        try {
            const nlohmann::json& b = v[i];
            if (!b.is_object() || !b.contains("target") || !b.contains("operation") || !b["operation"].is_string())
                detail::ThrowFieldType("{\"target\": \"#id\", \"operation\": \"Name\"}", b);
            for (auto it = b.begin(); it != b.end(); ++it)
                if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "arg")
                    throw ContentError(it.key() + ": unknown field (known: target, component, operation, arg)");
            EventBinding binding;
            std::string typeName;
            GameObject* target = detail::LoadObjectRef(b["target"], context, typeName);
            binding.target = Handle<GameObject>(target);
            binding.component = b.contains("component") ? b["component"].get<std::string>() : typeName;
            binding.operation = b["operation"].get<std::string>();
            if (b.contains("arg")) binding.argument = LoadArgument(b["arg"], context);
            // The target's components all exist by now: check the operation while the file is at hand.
            if (!(binding.operation == kSetActive && binding.component.empty())) {
                Component* receiver = Receiver(*target, binding.component, binding.operation);
                if (!receiver)
                    throw ContentError("operation: \"" + target->name() + "\" has no " +
                                       (binding.component.empty() ? std::string("component") : binding.component) +
                                       " with an operation \"" + binding.operation + "\"");
                const OperationInfo* op = receiver->type().layout->FindOperation(binding.operation, KindOf(binding.argument));
                if (!Accepts(op->arg, binding.argument))
                    throw ContentError(std::string("arg: \"") + binding.operation + "\" takes " + ArgKindName(op->arg));
            }
            list.bindings.push_back(std::move(binding));
        } catch (...) {
            detail::RethrowElement(i);
        }
    }
}

void FieldTraits<EventList>::Save(const void* f, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const auto& b : static_cast<const EventList*>(f)->bindings) {
        nlohmann::json j;
        j["target"] = b.target ? nlohmann::json(detail::ObjectRefText(b.target.Get())) : nlohmann::json(nullptr);
        if (!b.component.empty()) j["component"] = b.component;
        j["operation"] = b.operation;
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Handle<GameObject>>) {
                    j["arg"] = a ? nlohmann::json(detail::ObjectRefText(a.Get())) : nlohmann::json(nullptr);
                } else if constexpr (!std::is_same_v<A, std::monostate>) {
                    j["arg"] = a;
                }
            },
            b.argument);
        out.push_back(std::move(j));
    }
}

void FieldTraits<EventList>::Copy(const void* from, void* to, const CloneContext& context) {
    auto& dst = *static_cast<EventList*>(to);
    dst = *static_cast<const EventList*>(from);
    for (auto& b : dst.bindings) {
        b.target = Handle<GameObject>(static_cast<GameObject*>(context.Remap(b.target.Get())));
        if (auto* object = std::get_if<Handle<GameObject>>(&b.argument))
            *object = Handle<GameObject>(static_cast<GameObject*>(context.Remap(object->Get())));
    }
}

}  // namespace ls
