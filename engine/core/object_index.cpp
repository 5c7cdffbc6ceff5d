/*
 * Files components in buckets by exact type and objects in lists by tag. Each item stores its own
 * slot, so removal needs no search. Family keeps, for each looked-up type, which buckets match;
 * buckets are only added, so earlier answers stay valid.
 */
#include "engine/core/object_index.h"

#include <cassert>

#include "engine/core/game_object.h"

namespace ls {

void ObjectIndex::AddComponent(Component& c) {
    auto [it, added] = bucketOf_.try_emplace(c.type_, buckets_.size());
    if (added) buckets_.push_back(std::make_unique<Bucket>());
    auto& items = buckets_[it->second]->items;
    c.indexSlot_ = items.size();
    items.push_back(&c);
}

void ObjectIndex::RemoveComponent(Component& c) {
    auto it = bucketOf_.find(c.type_);
    if (it == bucketOf_.end()) return;
    auto& items = buckets_[it->second]->items;
    // The stored slot may by now belong to another component, so a second removal does nothing.
    if (c.indexSlot_ >= items.size() || items[c.indexSlot_] != &c) return;
    // Removing A from [A, B, C] leaves [C, B], and C's slot becomes 0. The last item just replaces
    // itself before the pop.
    items[c.indexSlot_] = items.back();
    items[c.indexSlot_]->indexSlot_ = c.indexSlot_;
    items.pop_back();
}

void ObjectIndex::AddObject(GameObject& o) {
    auto it = tags_.find(std::string_view(o.tag_));
    if (it == tags_.end()) it = tags_.emplace(o.tag_, std::vector<GameObject*>{}).first;
    o.tagSlot_ = it->second.size();
    it->second.push_back(&o);
}

void ObjectIndex::RemoveObject(GameObject& o) {
    auto it = tags_.find(std::string_view(o.tag_));
    if (it == tags_.end()) return;
    auto& items = it->second;
    if (o.tagSlot_ >= items.size() || items[o.tagSlot_] != &o) return;
    items[o.tagSlot_] = items.back();
    items[o.tagSlot_]->tagSlot_ = o.tagSlot_;
    items.pop_back();
}

const std::vector<GameObject*>* ObjectIndex::Tagged(std::string_view tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? nullptr : &it->second;
}

std::vector<int8_t>& ObjectIndex::Family(const ComponentType& type) {
    std::vector<int8_t>& decided = families_[&type];
    // Buckets added since the last look-up start as unknown; known answers are kept.
    if (decided.size() < buckets_.size()) decided.resize(buckets_.size(), -1);
    return decided;
}

bool ObjectIndex::Derives(const ComponentType& type, const Component& sample) {
    return &type == sample.type_ || (type.isInstance && type.isInstance(sample));
}

}  // namespace ls
