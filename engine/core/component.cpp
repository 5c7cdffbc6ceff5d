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
    // Handles, so that a receiver may destroy or add components as the message goes round. They wait on
    // the application's stack of receivers, which a message sent from a receiver grows and gives back,
    // so that a message allocates nothing once that stack has grown.
    auto& receivers = Application::Current().messageReceivers_;
    const std::size_t first = receivers.size();
    for (auto& c : owner_->components())
        if (c->type().layout->FindOperation(name)) receivers.push_back(Handle<Component>(c.get()));
    const std::size_t end = receivers.size();
    for (std::size_t i = first; i < end; ++i)
        if (Component* c = receivers[i].Get())
            c->type().layout->FindOperation(name, KindOf(argument))->call(*c, AsArguments(argument));
    receivers.resize(first);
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
