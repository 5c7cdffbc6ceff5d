#pragma once
// The application's look-up indexes: every component by its type and every object by its tag, so that
// finding the cameras or the "Player" walks those alone, never the whole scene. Entries are removed by
// swapping with the last, so a bucket has no order; look-ups sort what they return by creation order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/text_hash.h"

namespace ls {

class Component;
class ComponentType;
class GameObject;

class ObjectIndex {
  public:
    void AddComponent(Component& component);
    void RemoveComponent(Component& component);
    /// Files an object under its tag (its current one).
    void AddObject(GameObject& object);
    void RemoveObject(GameObject& object);

    /// Calls `visit` for every indexed component that is a `type` or derives from it, in no set order.
    /// Allocates only the first time a type is looked up or after a new concrete type appeared.
    template <class Visit>
    void ForEachOfType(const ComponentType& type, Visit&& visit) {
        std::vector<int8_t>& decided = Family(type);
        for (std::size_t b = 0; b < buckets_.size(); ++b) {
            const std::vector<Component*>& items = buckets_[b]->items;
            if (items.empty()) continue;
            if (decided[b] < 0) decided[b] = Derives(type, *items.front()) ? 1 : 0;
            if (decided[b])
                for (Component* c : items) visit(*c);
        }
    }

    /// The objects filed under `tag`, in no set order; nullptr when none ever was.
    const std::vector<GameObject*>* Tagged(std::string_view tag) const;

  private:
    struct Bucket {
        std::vector<Component*> items;
    };

    // Per looked-up type, per bucket: -1 not yet known, 0 no, 1 every component of the bucket is one.
    std::vector<int8_t>& Family(const ComponentType& type);
    static bool Derives(const ComponentType& type, const Component& sample);

    std::vector<std::unique_ptr<Bucket>> buckets_;
    std::unordered_map<const ComponentType*, std::size_t> bucketOf_;
    std::unordered_map<const ComponentType*, std::vector<int8_t>> families_;
    TextMap<std::vector<GameObject*>> tags_;
};

}  // namespace ls
