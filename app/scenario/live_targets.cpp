/*
 * Finds the tagged objects a viewer at a given point could see, by filtering in stages: the
 * hierarchy is walked for active tagged objects, dead ones are dropped, and the rest are tested
 * with a physics line from the eye. The counting functions return the size of one stage's list,
 * while the nearest search also measures the survivors against a set of places. Nothing is cached,
 * so each call walks the scene afresh.
 */
#include "app/scenario/live_targets.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/scenario/object_path.h"
#include "engine/core/application.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/combat/damage_manager.h"

namespace longshot {

namespace {

bool Live(const ls::GameObject& o) {
    if (o.pendingDestroy()) return false;
    // Only a DamageManager on the object itself is looked at; an object without one has no hit
    // points to lose and counts as live.
    const auto* damage = o.GetComponent<game::DamageManager>();
    return !damage || (damage->hp > 0 && !damage->deadAnimation);
}

bool Inside(const ls::GameObject& o, const ls::GameObject& outer) {
    // The walk starts at the object itself, so an object is inside itself.
    for (const ls::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &outer) return true;
    return false;
}

// Whether the line from the eye to `part`'s first solid collider meets `whole` first.
bool InSight(ls::GameObject& part, const ls::GameObject& whole, ls::Vec3 eye) {
    for (const ls::Collider* collider : part.GetComponentsInChildren<ls::Collider>()) {
        if (collider->isTrigger()) continue;
        ls::RaycastHit hit;
        if (!ls::Physics::Linecast(eye, collider->bounds().center(), hit, ls::kDefaultRaycastLayers,
                                   ls::TriggerQuery::Ignore))
            return false;
        // The first solid collider alone decides, and the loop never reaches a second one.
        return Inside(hit.collider->gameObject(), whole);
    }
    // A part with no colliders, or with triggers only, is never in sight.
    return false;
}

// The outermost active objects tagged `tag` under `o`.
void CollectTagged(ls::GameObject& o, std::string_view tag, std::vector<ls::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.CompareTag(tag)) {
        out.push_back(&o);
        // Stopping here keeps one body to one entry: tagged on its root and both arms, it is still
        // listed once.
        return;
    }
    for (ls::Transform* child : o.transform().children()) CollectTagged(child->gameObject(), tag, out);
}

// The live outermost objects tagged `tag` in the scene.
std::vector<ls::GameObject*> LiveTagged(std::string_view tag) {
    std::vector<ls::GameObject*> tagged;
    for (ls::GameObject* root : ls::Application::Current().SceneRoots()) CollectTagged(*root, tag, tagged);
    // Dropped after collecting, so a dead outermost object takes its tagged limbs with it instead
    // of having them counted in its place.
    std::erase_if(tagged, [](const ls::GameObject* o) { return !Live(*o); });
    return tagged;
}

// Live tagged objects in sight, each with the part aimed at (itself when `part` is empty).
std::vector<std::pair<ls::GameObject*, ls::GameObject*>> Seen(std::string_view tag, std::string_view part,
                                                              ls::Vec3 eye) {
    std::vector<std::pair<ls::GameObject*, ls::GameObject*>> seen;
    for (ls::GameObject* candidate : LiveTagged(tag)) {
        ls::GameObject* aimed = candidate;
        if (!part.empty()) {
            ls::Transform* below = candidate->transform().Find(part);
            if (!below || !below->gameObject().activeInHierarchy()) continue;
            aimed = &below->gameObject();
        }
        // The line goes to the part, but a hit anywhere on the whole object counts: an arm in
        // front of the spine does not hide it.
        if (InSight(*aimed, *candidate, eye)) seen.emplace_back(candidate, aimed);
    }
    return seen;
}

}  // namespace

int CountInSight(std::string_view tag, ls::Vec3 eye) { return static_cast<int>(Seen(tag, "", eye).size()); }

int CountLive(std::string_view tag) { return static_cast<int>(LiveTagged(tag).size()); }

SightedTarget FindNearestInSight(std::string_view tag, std::string_view placePaths, std::string_view part,
                                 ls::Vec3 eye, std::string& error) {
    std::vector<ls::Vec3> points;
    // For "A,B" the first pass takes "A" and sets start to 2; the second finds no comma, takes "B"
    // and sets start to 4, past the size of 3, which ends the loop.
    for (std::size_t start = 0; start <= placePaths.size();) {
        const std::size_t comma = std::min(placePaths.find(',', start), placePaths.size());
        ls::GameObject* place = FindByPath(placePaths.substr(start, comma - start), error);
        // One place that cannot be found fails the whole search, with the error FindByPath set.
        if (!place) return {};
        points.push_back(place->transform().position());
        start = comma + 1;
    }
    const auto distanceSqr = [&points](ls::Vec3 at) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const ls::Vec3& point : points) nearest = std::min(nearest, ls::SqrMagnitude(at - point));
        return nearest;
    };
    SightedTarget nearest;
    float nearestSqr = std::numeric_limits<float>::infinity();
    for (const auto& [whole, aimed] : Seen(tag, part, eye)) {
        const float sqr = distanceSqr(aimed->transform().position());
        // The strict comparison keeps the earlier object in scene order when two are equally near.
        if (sqr < nearestSqr) {
            nearestSqr = sqr;
            nearest = {whole, aimed};
        }
    }
    if (!nearest.part)
        error = "no live object tagged \"" + std::string(tag) + "\"" +
                (part.empty() ? std::string() : " with a part \"" + std::string(part) + "\"") +
                " is in sight";
    return nearest;
}

}  // namespace longshot
