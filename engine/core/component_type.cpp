/*
 * Keeps one list of the component types registered by name; registration appends to it and
 * look-ups scan it in order.
 */
#include "engine/core/component_type.h"

#include <algorithm>
#include <cassert>

namespace ls {

namespace {
std::vector<const ComponentType*>& Registered() {
    // Built on the first call, so a registration made during static initialisation would also find
    // the list ready.
    static std::vector<const ComponentType*> types;
    return types;
}
}  // namespace

void detail::RegisterComponentType(ComponentType& type, std::string name) {
    auto& types = Registered();
    // A type registered again keeps its first name and place.
    if (std::find(types.begin(), types.end(), &type) != types.end()) return;
    assert(!FindComponentType(name) && "two component types registered under one name");
    type.name = std::move(name);
    types.push_back(&type);
}

const ComponentType* FindComponentType(std::string_view name) {
    for (const ComponentType* type : Registered())
        if (type->name == name) return type;
    return nullptr;
}

const std::vector<const ComponentType*>& RegisteredComponentTypes() { return Registered(); }

}  // namespace ls
