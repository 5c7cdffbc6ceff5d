/*
 * Copies an object tree in two passes and wakes the copy last. Build makes the objects and
 * components and records each original with its copy; CopyFields then fills in the fields, with
 * Remap redirecting references through that record. CloneDormant runs both passes on a dormant
 * root, and Instantiate places that root before waking it, so creation hooks find fields and pose
 * already set.
 */
#include "engine/core/clone.h"

#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/schema.h"

namespace ls {

namespace {
class TreeClone final : public CloneContext {
  public:
    std::unordered_map<const Object*, Object*> clones;
    std::vector<std::pair<const Component*, Component*>> components;

    // A reference to something outside the tree has no entry and comes back unchanged, so the copy
    // shares that object with its original.
    Object* Remap(Object* original) const override {
        if (!original) return nullptr;
        auto it = clones.find(original);
        return it == clones.end() ? original : it->second;
    }

    // Objects and components first, every field after, so references anywhere inside the tree resolve.
    void Build(const GameObject& original, GameObject& clone) {
        clones[&original] = &clone;
        clone.SetTag(original.tag());
        clone.SetLayer(original.layer());
        clone.SetActive(original.activeSelf());
        const Transform& from = original.transform();
        clone.transform().SetLocalPosition(from.localPosition());
        clone.transform().SetLocalRotation(from.localRotation());
        clone.transform().SetLocalScale(from.localScale());
        for (auto& c : original.components()) {
            // A component skipped here gets no entry in clones, so a reference to it from inside
            // the tree still points at the original.
            if (c->pendingDestroy()) continue;
            Component* copy = clone.AddComponent(c->type(), false);
            if (!copy) continue;
            copy->SetEnabled(c->enabled());
            clones[c.get()] = copy;
            components.emplace_back(c.get(), copy);
        }
        for (Transform* child : from.children()) {
            const GameObject& childOriginal = child->gameObject();
            if (childOriginal.pendingDestroy()) continue;
            Build(childOriginal, *GameObject::Create(childOriginal.name(), &clone.transform()));
        }
    }

    void CopyFields() {
        for (auto& [from, to] : components) from->type().layout->Copy(from, to, *this);
    }
};
}  // namespace

Template::~Template() {
    // A template may outlive the application, and its root may be destroyed before it; the handle
    // then reads null.
    if (Application::Exists())
        if (GameObject* root = root_.Get()) Application::Current().DestroyImmediate(root);
}

GameObject* CloneDormant(const GameObject& original) {
    GameObject* root = GameObject::CreateDormant(original.name());
    TreeClone clone;
    clone.Build(original, *root);
    clone.CopyFields();
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    GameObject* clone = CloneDormant(original);
    if (parent) clone->transform().SetParent(parent, false);
    clone->Wake();
    return clone;
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    GameObject* clone = CloneDormant(original);
    if (parent) clone->transform().SetParent(parent, false);
    // Set after parenting because these are world values: under a parent at x = 10, a position of
    // x = 12 has to end at 12, not 22.
    clone->transform().SetPositionAndRotation(position, rotation);
    clone->Wake();
    return clone;
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    GameObject* root = original.root();
    return root ? Instantiate(*root, parent) : nullptr;
}

GameObject* Instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    GameObject* root = original.root();
    return root ? Instantiate(*root, position, rotation, parent) : nullptr;
}

}  // namespace ls
