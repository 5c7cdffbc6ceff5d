#pragma once
// Scene and template files: JSON object trees built as dormant roots.
//
//   { "objects": [
//     { "name": "GameState", "id": "gsm", "active": true, "tag": "Untagged", "layer": "Default",
//       "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "GameStateManager", "enabled": true, "stories": "@data/stories",
//                         "timeText": "#time_text:Text" } ],
//       "children": [ ... ] },
//     { "template": "@templates/civilian", "name": "Civilian1", "id": "civ1", "position": [12, 0, 80],
//       "override": { "DamageManager": { "hp": 50 }, "Body/Head:HitZone": { "multiplier": 4 } },
//       "parts": { "Body/Head": { "tag": "Head", "components": [ { "type": "HitZone" } ],
//                                 "children": [ { "name": "Halo" } ] } } },
//     { "name": "Scope", "components": [ { "type": "Aim", "target": "#civ1/Body/Head:HitZone" } ] } ] }
//
// Objects: every key is optional. `name` defaults to "GameObject"; `id` (unique in the file, no ':'
// or '/') is what "#id" and "#id:Type" references name, and "#id/Child/Path" ("#id/Child/Path:Type")
// the descendant at that path of child names below it (a part of a template instance, say);
// `position`, `rotation` (Euler degrees) and `scale` are local, relative to the parent; `layer` is
// a layer's name from physics/layers.json (the engine's own layers when there is no such file). A component
// is its `type` (a registered name), an optional `enabled` flag and its fields by name. A component listed
// after one that requires it claims the companion that adding the first one brought, instead of adding a
// second.
//
// Template instances: `template` names a template asset; the instance is a clone of its tree, with
// `name`, `id`, `active`, `tag`, `layer`, `position`, `rotation` and `scale` of the root replaced when
// given, `components` added to the root and `children` added under it. `parts` does the same for
// descendants: each key is a path of child names below the root, and its object may give `id`,
// `active`, `tag`, `layer`, `position`, `rotation`, `scale`, `components` to add and `children` to add
// (a part keeps its name, which is its place). `override` sets fields of the clone's components, the
// template's or those the instance added: the key "Type" addresses the root's first component of that
// type, and "Child/Path:Type" that of the descendant at that path. A path that names no descendant
// refuses the file with that path.
//
// A file may also hold a `description` text, and a record (`type`, `fields`) that is read as a data
// asset of that path (see assets.h). A template file holds exactly one root object.
//
// Loading runs in two passes, so that references anywhere in the file resolve: every object and
// component is made first (dormant, no hook runs), then every field is loaded. Any problem refuses the
// whole file with one message "FILE: OBJECT/PATH: Component.field: what", e.g.
// "scenes/Menus.json: Canvas/Play: Button.onClick[0].target: no object has the id \"gsm\" in this file",
// and destroys what was built.
//
// A required reference (Schema::Required) left unset does not refuse the file: once everything is
// built, each is reported once through AssetLoading::ReportProblem, as
// "scenes/level1.json: Player/Rifle: GunMecanim.BulletWithActionCam: a required reference is not set".
// A file answers for the components it lists or overrides: what a template instance brings unchanged
// is the template file's to report.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/asset_loader.h"
#include "engine/core/clone.h"
#include "engine/core/content_error.h"
#include "engine/physics/layers.h"

namespace ls {

/// Builds the objects of one scene or template file as dormant roots, in steps of a number of objects
/// so that a scene load can spread over frames. Not copyable; keep it alive until the roots are taken.
class SceneBuilder final : public LoadContext {
  public:
    /// `file` is relative to the content folder ("scenes/Menus.json").
    SceneBuilder(AssetLoading& loading, std::filesystem::path file);
    /// Destroys whatever it built and was not taken: a refused or abandoned load leaves nothing behind.
    ~SceneBuilder() override;
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    /// Reads and parses the file and checks its outline. Throws ContentError "FILE: what".
    void Read();
    /// After Read(): makes or loads up to `objects` more objects (every object first, then every
    /// object's fields). Returns true once everything is built. Throws ContentError (see the top).
    bool Step(std::size_t objects);
    /// Read() and every step at once.
    void BuildAll();

    /// Work done, from 0 to 1: reading is the first tenth, making objects the next four, fields the rest.
    float fraction() const;
    /// Objects the file describes (template contents not counted); known after Read().
    std::size_t objectCount() const { return total_; }
    /// Root objects the file describes; known after Read().
    std::size_t rootCount() const;
    /// The dormant roots, in file order, handed over to the caller (to wake or to destroy). Only once
    /// everything is built.
    std::vector<Handle<GameObject>> TakeRoots();
    /// The file's name as messages give it ("scenes/Menus.json").
    const std::string& fileName() const { return fileName_; }

    /// The object whose "id" is `reference` in this file, or with "id/Child/Path" the descendant at that
    /// path below it; throws ContentError when there is none.
    GameObject* ResolveObject(std::string_view reference) override;
    /// The asset at `path` through the application's Assets; throws ContentError naming its file.
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type) override;

  private:
    // An object node waiting to be made (pass 1), under the object of entry `parent` (-1: a root).
    struct Pending {
        nlohmann::json* node;
        int parent;
        std::size_t index;  // in its parent's "children", or in "objects"
    };
    // A made object, with what pass 2 still has to load into it.
    struct Entry {
        Handle<GameObject> object;
        const nlohmann::json* node;
        std::vector<std::pair<Handle<Component>, nlohmann::json*>> components;  // their fields
        // On the last entry of a template instance (its root, or its last part): the instance's
        // `override`, applied once the fields of every component its parts added are loaded.
        const nlohmann::json* overrides = nullptr;
        Handle<GameObject> instance;
    };

    void MakeNext();
    void LoadNext();
    GameObject& MakeObject(const nlohmann::json& node, Transform* parent);
    GameObject& MakeInstance(const nlohmann::json& node, Transform* parent);
    void ApplyObjectKeys(const nlohmann::json& node, GameObject& object);
    int LayerNamed(const nlohmann::json& value);
    void MakeComponents(nlohmann::json& list, GameObject& object, Entry& entry);
    void QueueChildren(nlohmann::json& children, int parent);
    void MakeParts(nlohmann::json& parts, GameObject& instance);
    void LoadFields(const Entry& entry);
    void ApplyOverrides(const nlohmann::json& overrides, GameObject& instance);
    GameObject& Live(const Handle<GameObject>& handle) const;
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

    AssetLoading& loading_;
    std::filesystem::path file_;
    std::string fileName_;
    nlohmann::json doc_;
    bool read_ = false;
    std::size_t total_ = 0;
    std::vector<Pending> pending_;  // a stack: objects are made depth first, in file order
    std::vector<Entry> entries_;
    std::size_t loaded_ = 0;
    bool checked_ = false;                          // the unset required references are reported
    std::unordered_set<const Component*> written_;  // components this file lists or overrides
    std::vector<Handle<GameObject>> roots_;
    std::unordered_map<std::string, Handle<GameObject>> ids_;
    std::optional<LayerTable> layers_;  // the content's layer names, read at the first named layer
};

/// The asset loader of templates: "templates/civilian" is content/templates/civilian.json, a file of
/// one root object built dormant and kept so; Instantiate() clones it. Assets registers it.
std::shared_ptr<const Template> LoadTemplateAsset(std::string_view path, AssetLoading& loading);

}  // namespace ls
