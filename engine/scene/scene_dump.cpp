/*
 * Turns live objects into JSON by walking the tree depth first: each object writes its own values,
 * then its components, then calls itself for its children. The scene dump starts that walk at
 * every scene root. Whatever is pending destruction is skipped at each level, so a doomed parent
 * takes its whole subtree out of the result.
 */
#include "engine/scene/scene_dump.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/scene/scene_manager.h"

namespace ls {

nlohmann::json DumpObject(const GameObject& object) {
    const Transform& t = object.transform();
    const Vec3& p = t.localPosition();
    const Vec3 r = t.localEulerAngles();
    const Vec3& s = t.localScale();
    nlohmann::json out = {{"name", object.name()},       {"active", object.activeSelf()},
                          {"tag", object.tag()},         {"layer", object.layer()},
                          {"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}},
                          {"scale", {s.x, s.y, s.z}}};
    nlohmann::json& components = out["components"] = nlohmann::json::array();
    for (const auto& c : object.components()) {
        if (c->pendingDestroy()) continue;
        nlohmann::json fields;
        c->type().layout->Save(c.get(), fields);
        // Set after Save so that the component's type name and flag win if a field has the same
        // key.
        fields["type"] = c->type().name;
        fields["enabled"] = c->enabled();
        components.push_back(std::move(fields));
    }
    nlohmann::json& children = out["children"] = nlohmann::json::array();
    for (const Transform* child : t.children())
        if (!child->gameObject().pendingDestroy()) children.push_back(DumpObject(child->gameObject()));
    return out;
}

nlohmann::json DumpScene() {
    Application& app = Application::Current();
    // The lookup may give null; the dump then has an empty scene name but still lists the objects.
    const SceneManager* scenes = app.FindSubsystem<SceneManager>();
    nlohmann::json out = {{"scene", scenes ? scenes->activeSceneName() : std::string()}};
    nlohmann::json& objects = out["objects"] = nlohmann::json::array();
    for (const GameObject* root : app.SceneRoots())
        if (!root->pendingDestroy()) objects.push_back(DumpObject(*root));
    return out;
}

}  // namespace ls
