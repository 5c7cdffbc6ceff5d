/*
 * Makes game objects, keeps their state changes in step with the current application, and looks
 * them up by name, path or tag. The application owns an object from Adopt on, so Create and
 * CreateDormant hand back plain pointers. Changes that can alter whether an object is active set
 * the flag first and then call SyncActivation, while a new component is registered, indexed and
 * stored before SyncComponent. Name searches walk the hierarchy from the roots; tag searches read
 * the index, which SetTag keeps current.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace ls {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& app = Application::Current();
    GameObject& object = app.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))), parent);
    app.SyncActivation(object);
    return &object;
}

GameObject* GameObject::CreateDormant(std::string name) {
    auto& app = Application::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    owned->dormant_ = true;
    return &app.Adopt(std::move(owned), nullptr);
}

void GameObject::Wake() {
    if (!dormant_) return;
    dormant_ = false;
    Application::Current().SyncActivation(*this);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    auto& index = Application::Current().index_;
    // The object leaves the index while tag_ still holds the old tag, because the index files it
    // by its current one.
    index.RemoveObject(*this);
    tag_ = std::move(tag);
    index.AddObject(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log("{}: layer {} is outside 0..31; kept {}", name_, layer, layer_);
        return;
    }
    if (layer != layer_ && transform_.watched()) transform_.NoteMoved();
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Application::Current().SyncActivation(*this);
}

Component* GameObject::AddComponent(const ComponentType& type, bool addCompanions) {
    if (!type.create) {
        Log("{}: {} cannot be added (it is abstract or has no default constructor)", name_, type.name);
        return nullptr;
    }
    // Companions go first, so the component's creation hooks can already find them. The inner call
    // keeps the default addCompanions, so companions of companions are added too; a derived type
    // already present counts as the companion.
    if (addCompanions)
        for (const ComponentType* companion : type.required)
            if (!GetComponent(*companion)) AddComponent(*companion);
    auto& app = Application::Current();
    std::unique_ptr<Component> owned = type.create();
    Component& c = *owned;
    c.owner_ = this;
    c.type_ = &type;
    c.serial_ = app.nextSerial_++;
    app.Register(c);
    app.index_.AddComponent(c);
    // Stored before SyncComponent so that hooks run from there find it through GetComponent. c
    // stays valid if a hook adds more components: the vector then moves only the owning pointers.
    components_.push_back(std::move(owned));
    app.SyncComponent(c);
    return &c;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
    for (auto& c : components_)
        if (!c->pendingDestroy() && type.isInstance(*c)) return c.get();
    return nullptr;
}

namespace {
GameObject* FindIn(GameObject& o, std::string_view name) {
    // An inactive object rules out its whole subtree, since activeInHierarchy covers the ancestors
    // too.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* child : o.transform().children())
        if (GameObject* found = FindIn(child->gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // The application's own root list, not a copy: a look-up allocates nothing.
    const auto& roots = Application::Current().roots_;
    // For "Canvas/Briefing" the slash is at 6: roots named "Canvas" are tried in turn with the
    // rest, "Briefing", until one yields an active object.
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->dormant_ || root->name() != rootName || !root->activeInHierarchy()) continue;
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* root : roots)
        if (!root->dormant_)
            if (GameObject* found = FindIn(*root, nameOrPath)) return found;
    return nullptr;
}

namespace {
bool Findable(const GameObject& o) { return o.activeInHierarchy() && !o.pendingDestroy(); }
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    const auto* tagged = Application::Current().index_.Tagged(tag);
    GameObject* first = nullptr;
    // The bucket has no order, so the whole of it is scanned for the lowest serial: 9, 4, 7 gives
    // 4.
    if (tagged)
        for (GameObject* o : *tagged)
            if (Findable(*o) && (!first || o->serial_ < first->serial_)) first = o;
    return first;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    out.clear();
    const auto* tagged = Application::Current().index_.Tagged(tag);
    if (!tagged) return;
    for (GameObject* o : *tagged)
        if (Findable(*o)) out.push_back(o);
    std::sort(out.begin(), out.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
}

}  // namespace ls
