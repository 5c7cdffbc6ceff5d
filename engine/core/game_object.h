#pragma once
// Game objects: a name, a tag, a layer, an active flag, a transform and components in the order they
// were added.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace ls {

class GameObject final : public Object {
  public:
    /// Makes an active object in the scene (under `parent` when given). Its components run their
    /// creation hooks as they are added.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Makes a dormant root: never active in the hierarchy, so no hook of anything under it runs, until
    /// `Wake()`. Loaders and cloners build trees this way; templates stay dormant for good.
    static GameObject* CreateDormant(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's, and not under a dormant root.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs OnCreate / OnEnable / OnDisable of everything whose state changes, at once.
    void SetActive(bool active);
    bool dormant() const { return dormant_; }
    /// Ends the dormancy of a root made with CreateDormant; it joins the scene.
    void Wake();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Kept when the scene is replaced (only roots can be; a child follows its root).
    void SetSurvivesSceneChange(bool survives) { survivesSceneChange_ = survives; }
    bool survivesSceneChange() const { return survivesSceneChange_; }
    /// Destroy() was called and the end of the frame has not come yet.
    bool pendingDestroy() const { return pendingDestroy_; }

    // Components.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    /// Adds a component of `type` (and first any required companion missing, unless told not to, as
    /// cloning does), running its creation hooks at once when the object is active. Returns nullptr for
    /// an abstract type.
    Component* AddComponent(const ComponentType& type, bool addCompanions = true);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The first component that is a T (or derives from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) return t;
        return nullptr;
    }
    Component* GetComponent(const ComponentType& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
        return out;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    /// On this object or its descendants, depth first; inactive ones only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Look-ups in the scene.
    /// The active object with that name, or at that path from a scene root ("Canvas/Briefing"); the
    /// first in hierarchy order when several match.
    static GameObject* Find(std::string_view nameOrPath);
    /// The first active object (in creation order) with that tag, or nullptr. Indexed by tag.
    static GameObject* FindWithTag(std::string_view tag);
    /// Every active object with that tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The same into `out` (emptied first), which allocates nothing once `out` has grown.
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

  private:
    friend class Application;
    friend class Component;
    friend class ObjectIndex;
    explicit GameObject(std::string name);

    template <class T>
    static void CollectInChildren(const GameObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
        for (Transform* child : o.transform_.children())
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;
    bool survivesSceneChange_ = false;
    bool pendingDestroy_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t poolIndex_ = 0;  // place in the application's object list
    std::size_t tagSlot_ = 0;    // place in the application's index of its tag
    uint64_t serial_ = 0;        // creation order
};

}  // namespace ls

namespace ls {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
}  // namespace ls
