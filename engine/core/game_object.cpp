#include "engine/core/game_object.h"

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
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* child : o.transform().children())
        if (GameObject* found = FindIn(child->gameObject(), name)) return found;
    return nullptr;
}

template <class Visit>
void VisitActive(GameObject& o, Visit&& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    for (Transform* child : o.transform().children()) VisitActive(child->gameObject(), visit);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto roots = Application::Current().SceneRoots();
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* root : roots)
        if (GameObject* found = FindIn(*root, nameOrPath)) return found;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : Application::Current().SceneRoots())
        VisitActive(*root, [&](GameObject& o) {
            if (o.CompareTag(tag) && !o.pendingDestroy()) out.push_back(&o);
        });
    return out;
}

}  // namespace ls
