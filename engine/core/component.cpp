#include "engine/core/component.h"

#include "engine/core/application.h"
#include "engine/core/event_list.h"

namespace ls {

Component::~Component() = default;

Object::~Object() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) Application::Current().SyncComponent(*this);
}

void Component::SendMessage(std::string_view name, const Argument& argument) const {
    // Handles, so that a receiver may destroy or add components as the message goes round.
    std::vector<Handle<Component>> receivers;
    for (auto& c : owner_->components())
        if (c->type().layout->FindOperation(name)) receivers.push_back(Handle<Component>(c.get()));
    for (auto& h : receivers)
        if (Component* c = h.Get()) c->type().layout->FindOperation(name, KindOf(argument))->call(*c, argument);
}

void Component::SendMessageUpwards(std::string_view name, const Argument& argument) const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (c->type().layout->FindOperation(name)) {
                c->SendMessage(name, argument);
                break;
            }
        }
    }
}

}  // namespace ls
