/*
 * Holds calls authored as data, each a target object, an operation name and arguments, and runs
 * them by name. Loading resolves the references and tries each operation against the target's
 * components, so a misspelt name or wrong argument refuses the file rather than failing in play.
 * Invoking goes through the bindings in order and looks the receiver up afresh, since components
 * may have changed since loading; what cannot be called then is logged and skipped. Saving and
 * copying handle object references specially, as ids in the file and as remapped handles in a
 * clone.
 */
#include "engine/core/event_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ls {

namespace {
// Carried out by the object itself, so both the call and the check at load treat this name before
// looking for a component.
constexpr std::string_view kSetActive = "SetActive";

// The component that takes the call: of the named type, else the first declaring the operation.
Component* Receiver(GameObject& target, std::string_view component, std::string_view operation) {
    // The type name must match exactly, so a component of a derived type is not found under its
    // base's name. Only the operation's name is compared here; whether the arguments fit is the
    // caller's check.
    for (auto& c : target.components()) {
        if (c->pendingDestroy()) continue;
        if (!component.empty() && c->type().name != component) continue;
        if (c->type().layout->FindOperation(operation)) return c.get();
    }
    return nullptr;
}

// The order of the tests decides the kind: a number becomes an int32 when it fits one and a float
// otherwise. Null gives the empty argument.
Argument LoadArgument(const nlohmann::json& v, LoadContext& context) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (detail::FitsInt32(v)) return v.get<int32_t>();
    if (v.is_number()) return detail::LoadFloat(v);
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        // "#door" is looked up as the object with id "door", so a text argument cannot itself
        // begin with '#'.
        if (text.rfind('#', 0) == 0) return Handle<GameObject>(context.ResolveObject(text.substr(1)));
        return text;
    }
    if (v.is_array() && v.size() == 2) {
        const Vec3 p = detail::LoadVec(v, 2);
        return Vec2{p.x, p.y};
    }
    if (v.is_array() && v.size() == 3) return detail::LoadVec(v, 3);
    throw ContentError(
        ": an argument is a bool, a number, a string, \"#id\" or a vector [x, y] or [x, y, z], got " +
        v.dump());
}

nlohmann::json SaveArgument(const Argument& argument) {
    // The return type is spelled out because the branches yield different types, which must all
    // become JSON. The two vector branches become arrays of two and three numbers, the forms
    // LoadArgument reads back.
    return std::visit(
        [](const auto& a) -> nlohmann::json {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<A, Handle<GameObject>>)
                return a ? nlohmann::json(detail::ObjectRefText(a.Get())) : nlohmann::json(nullptr);
            else if constexpr (std::is_same_v<A, Vec2>)
                return {a.x, a.y};
            else if constexpr (std::is_same_v<A, Vec3>)
                return {a.x, a.y, a.z};
            else
                return a;
        },
        argument);
}

// Builds the list of kinds for messages, with "()" when there are no arguments.
std::string KindsOf(Arguments arguments) {
    std::string out = "(";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        out += (i ? ", " : "") + std::string(ArgKindName(KindOf(arguments[i])));
    return out + ")";
}
}  // namespace

bool CallOperation(GameObject& target, std::string_view component, std::string_view operation,
                   const Argument& argument) {
    return detail::CallOperationWith(target, component, operation, AsArguments(argument));
}

// Returns true once the call has been made and false, after logging the reason, when no component
// or no fitting form was found.
bool detail::CallOperationWith(GameObject& target, std::string_view component, std::string_view operation,
                               Arguments arguments) {
    if (operation == kSetActive && (component.empty() || component == "GameObject")) {
        // Only a bool argument counts: with none, or with another kind such as the number 1, the
        // object is deactivated.
        auto* flag = arguments.empty() ? nullptr : std::get_if<bool>(&arguments[0]);
        target.SetActive(flag ? *flag : false);
        return true;
    }
    Component* receiver = Receiver(target, component, operation);
    if (!receiver) {
        Log("{}: no {} with an operation \"{}\" to call", target.name(),
            component.empty() ? "component" : component, operation);
        return false;
    }
    // Receiver matched the name alone; this look-up also passes the arguments, and Accepts then
    // decides whether the form it returns can take them.
    const OperationInfo* op = receiver->type().layout->FindOperation(operation, arguments);
    if (!op->Accepts(arguments)) {
        Log("{}: operation \"{}\" takes {}, was given {}", target.name(), operation, op->Signature(),
            KindsOf(arguments));
        return false;
    }
    op->call(*receiver, arguments);
    return true;
}

void EventList::Invoke() const {
    // A copy: a call may change the list it was raised from (a button rebinding itself).
    const std::vector<EventBinding> now = bindings;
    // The result of a call is not looked at, so one that fails does not keep the later bindings
    // from running. Each target is resolved on its turn, which lets the effects of earlier calls
    // count.
    for (const EventBinding& b : now) {
        GameObject* target = b.target.Get();
        if (!target) {
            Log("an event binding to \"{}\" has no target (it was destroyed or never set)", b.operation);
            continue;
        }
        CallOperation(*target, b.component, b.operation, b.arguments);
    }
}

// Nothing is checked here, unlike in Load: a wrong operation or argument shows up only in the log
// when the list is invoked.
void EventList::Add(GameObject* target, std::string operation, Argument argument, std::string component) {
    std::vector<Argument> arguments;
    // An empty argument is left out, so the operation is called with no arguments rather than with
    // one empty one.
    if (KindOf(argument) != ArgKind::None) arguments.push_back(std::move(argument));
    bindings.push_back(
        {Handle<GameObject>(target), std::move(component), std::move(operation), std::move(arguments)});
}

void FieldTraits<EventList>::Load(void* f, const nlohmann::json& v, LoadContext& context) {
    if (!v.is_array()) detail::ThrowFieldType("an array of bindings", v);
    auto& list = *static_cast<EventList*>(f);
    // The loaded bindings replace those already there. If one is refused, the list is left holding
    // those before it.
    list.bindings.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        try {
            const nlohmann::json& b = v[i];
            if (!b.is_object() || !b.contains("target") || !b.contains("operation") ||
                !b["operation"].is_string())
                detail::ThrowFieldType("{\"target\": \"#id\", \"operation\": \"Name\"}", b);
            // Unknown keys are refused, so a misspelt "componnent" is reported instead of being
            // silently ignored.
            for (auto it = b.begin(); it != b.end(); ++it)
                if (it.key() != "target" && it.key() != "component" && it.key() != "operation" &&
                    it.key() != "arg" && it.key() != "args")
                    throw ContentError(it.key() +
                                       ": unknown field (known: target, component, operation, arg, args)");
            if (b.contains("arg") && b.contains("args"))
                throw ContentError(
                    "args: a binding gives \"arg\" (one argument) or \"args\" (a list), not both");
            EventBinding binding;
            std::string typeName;
            GameObject* target = detail::LoadObjectRef(b["target"], context, typeName);
            binding.target = Handle<GameObject>(target);
            // An explicit "component" wins over the type name that came with the target reference.
            // If both are empty, the first component declaring the operation takes the call.
            binding.component = b.contains("component") ? b["component"].get<std::string>() : typeName;
            binding.operation = b["operation"].get<std::string>();
            // "arg": null means the same as no "arg" at all, while a null inside "args" keeps its
            // place as an empty argument.
            if (b.contains("arg"))
                if (Argument one = LoadArgument(b["arg"], context); KindOf(one) != ArgKind::None)
                    binding.arguments.push_back(std::move(one));
            if (b.contains("args")) {
                const nlohmann::json& args = b["args"];
                if (!args.is_array())
                    throw ContentError("args: expected an array of arguments, got " + args.dump());
                for (std::size_t k = 0; k < args.size(); ++k) {
                    try {
                        binding.arguments.push_back(LoadArgument(args[k], context));
                    } catch (const ContentError& e) {
                        // The position is put in front of the message, so a bad second argument is
                        // reported under args[1].
                        throw ContentError("args[" + std::to_string(k) + "]" + detail::PathJoin(e.what()));
                    }
                }
            }
            // The target's components all exist by now: check the operation while the file is at hand.
            if (!(binding.operation == kSetActive && binding.component.empty())) {
                // Uses the same search as the call itself, so what passes here is what Invoke
                // would find if the components stay as they are.
                Component* receiver = Receiver(*target, binding.component, binding.operation);
                if (!receiver)
                    throw ContentError(
                        "operation: \"" + target->name() + "\" has no " +
                        (binding.component.empty() ? std::string("component") : binding.component) +
                        " with an operation \"" + binding.operation + "\"");
                const OperationInfo* op =
                    receiver->type().layout->FindOperation(binding.operation, binding.arguments);
                if (!op->Accepts(binding.arguments))
                    throw ContentError(std::string(b.contains("args") ? "args" : "arg") + ": \"" +
                                       binding.operation + "\" takes " + op->Signature() + ", was given " +
                                       KindsOf(binding.arguments));
            }
            list.bindings.push_back(std::move(binding));
        } catch (...) {
            // Everything thrown above passes through here with the binding's index, including the
            // JSON library's own type error when "component" is not a string.
            detail::RethrowElement(i);
        }
    }
}

void FieldTraits<EventList>::Save(const void* f, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const auto& b : static_cast<const EventList*>(f)->bindings) {
        nlohmann::json j;
        j["target"] =
            b.target ? nlohmann::json(detail::ObjectRefText(b.target.Get())) : nlohmann::json(nullptr);
        if (!b.component.empty()) j["component"] = b.component;
        j["operation"] = b.operation;
        // One argument is written as "arg" and several as "args", never both, since Load refuses a
        // binding that has both. Without arguments neither key is written.
        if (b.arguments.size() == 1) j["arg"] = SaveArgument(b.arguments[0]);
        if (b.arguments.size() > 1)
            for (const Argument& a : b.arguments) j["args"].push_back(SaveArgument(a));
        out.push_back(std::move(j));
    }
}

void FieldTraits<EventList>::Copy(const void* from, void* to, const CloneContext& context) {
    auto& dst = *static_cast<EventList*>(to);
    // The assignment leaves each handle pointing at the source's objects. The loop then passes
    // targets and object arguments through Remap; without it, a cloned button would go on acting
    // on the objects of the one it was cloned from.
    dst = *static_cast<const EventList*>(from);
    for (auto& b : dst.bindings) {
        b.target = Handle<GameObject>(static_cast<GameObject*>(context.Remap(b.target.Get())));
        for (Argument& a : b.arguments)
            if (auto* object = std::get_if<Handle<GameObject>>(&a))
                *object = Handle<GameObject>(static_cast<GameObject*>(context.Remap(object->Get())));
    }
}

}  // namespace ls
