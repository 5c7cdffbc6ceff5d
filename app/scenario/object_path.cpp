/*
 * Turns the text a scenario uses for an object into a pointer, and an object back into a path.
 * Text with a slash is followed down from the scene roots; text without one is searched for by
 * name through the whole hierarchy. Both searches try active objects first and widen to inactive
 * ones only when that finds nothing.
 */
#include "app/scenario/object_path.h"

#include <vector>

#include "engine/core/application.h"

namespace longshot {

namespace {
void Collect(ls::GameObject& o, std::string_view name, bool activeOnly, std::vector<ls::GameObject*>& out) {
    if (activeOnly && !o.activeInHierarchy()) return;
    // An object about to be destroyed is skipped so that it cannot make a name ambiguous, but its
    // children are still searched.
    if (o.name() == name && !o.pendingDestroy()) out.push_back(&o);
    for (ls::Transform* child : o.transform().children()) Collect(child->gameObject(), name, activeOnly, out);
}
}  // namespace

ls::GameObject* FindByPath(std::string_view path, std::string& error) {
    const auto roots = ls::Application::Current().SceneRoots();
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        const std::string_view rootName = path.substr(0, slash);
        // Of roots sharing a name (the copies of one template), the first active one that has the path.
        for (bool activeOnly : {true, false})
            for (ls::GameObject* root : roots) {
                // Only the root's activity is tested, so the object at the end of the path may
                // itself be inactive.
                if (root->name() != rootName || (activeOnly && !root->activeInHierarchy())) continue;
                if (ls::Transform* t = root->transform().Find(path.substr(slash + 1)))
                    return &t->gameObject();
            }
        error = "no object at the path \"" + std::string(path) + "\"";
        return nullptr;
    }
    for (bool activeOnly : {true, false}) {
        std::vector<ls::GameObject*> found;
        for (ls::GameObject* root : roots) Collect(*root, path, activeOnly, found);
        // One active "Play" beside three inactive ones is found in the first pass, so the inactive
        // ones never count as duplicates.
        if (found.size() == 1) return found[0];
        if (found.size() > 1) {
            error = std::to_string(found.size()) + (activeOnly ? " active" : "") + " objects are named \"" +
                    std::string(path) + "\"; give a path from a scene root";
            return nullptr;
        }
    }
    error = "no object named \"" + std::string(path) + "\"";
    return nullptr;
}

std::string PathOf(const ls::GameObject& object) {
    std::string path = object.name();
    for (const ls::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace longshot
