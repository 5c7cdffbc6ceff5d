#pragma once
// Templates and instantiation: cloning object trees with their components and fields, remapping every
// reference that pointed inside the cloned tree to the clone.

#include "engine/core/game_object.h"

namespace ls {

/// An object tree kept dormant outside the scene (content/templates/*.json, or built in code).
/// Instantiating it clones the tree into the scene.
class Template {
  public:
    /// Takes over `root`, which must be a dormant root (GameObject::CreateDormant).
    explicit Template(GameObject* root) : root_(root) {}
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    GameObject* root() const { return root_.Get(); }

  private:
    Handle<GameObject> root_;
};

/// Clones `original` and its descendants under `parent` (the scene root when null), keeping the
/// original's local pose. The clone's hooks run as for any new object: OnCreate / OnEnable at once
/// when active, OnStart on its first frame. A dormant original gives an awake clone.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

/// The clone of `original` as a dormant root, not yet in the scene: loaders finish it, then Wake() it.
GameObject* CloneDormant(const GameObject& original);

}  // namespace ls
