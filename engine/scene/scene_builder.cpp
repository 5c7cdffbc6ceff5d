/*
 * Builds the objects of one scene or template file in two passes that can be spread over many
 * calls. Read parses the file and queues its top-level objects; Step then makes objects and
 * components until the queue is empty, and only afterwards loads component fields, so a reference
 * may point to an object written later in the file. Entries and queue hold pointers into the
 * parsed document, which must therefore outlive both passes. Roots belong to the builder until
 * TakeRoots hands them over. Failures gain their path on the way up and end as one message naming
 * file and object.
 */
#include "engine/scene/scene_builder.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/application.h"
#include "engine/core/schema.h"

namespace ls {

namespace {
using nlohmann::json;

// A message already in its final form ("FILE: OBJECT/PATH: ..."): passed on unchanged.
class FileError final : public ContentError {
  public:
    using ContentError::ContentError;
};

// These apply to a node without "template"; the presence of that key selects the instance list
// below, which adds "override" and "parts".
constexpr const char* kObjectKeys[] = {"name",     "id",       "active", "tag",        "layer",
                                       "position", "rotation", "scale",  "components", "children"};
constexpr const char* kInstanceKeys[] = {"template", "name",     "id",       "active", "tag",
                                         "layer",    "position", "rotation", "scale",  "components",
                                         "children", "override", "parts"};
// What a scene may change on a part of a template instance (its name is its place: it keeps it).
constexpr const char* kPartKeys[] = {"id",       "active", "tag",        "layer",   "position",
                                     "rotation", "scale",  "components", "children"};

// N is deduced from the array, so a key added to one of the lists is both accepted and named in
// the message.
template <std::size_t N>
void CheckKeys(const json& node, const char* const (&known)[N]) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(std::begin(known), std::end(known), it.key()) != std::end(known)) continue;
        std::string list;
        for (const char* key : known) list += (list.empty() ? "" : ", ") + std::string(key);
        throw ContentError(it.key() + ": unknown field (known: " + list + ")");
    }
}

// Runs `apply` on node[key] when the key is there, with the key in front of any message.
template <class Json, class Apply>
void WithKey(Json& node, const char* key, Apply&& apply) {
    // An absent key means `apply` does not run, so the caller's default stands. `Json` may be
    // const or not, because making components edits the document.
    auto it = node.find(key);
    if (it == node.end()) return;
    try {
        // FileError derives from ContentError, so its handler must come first; otherwise the key
        // would be put in front of a message that already names file and object.
        apply(*it);
    } catch (const FileError&) {
        throw;
    } catch (const ContentError& e) {
        throw ContentError(key + detail::PathJoin(e.what()));
    }
}

// Counts the entries pass 1 will make, for progress. Each part of an instance counts as well as
// each child: an instance with two children and one part that has one child gives 1 + 2 + 1 + 1 =
// 5. Objects inside the template itself are not counted, since they get no entry.
std::size_t CountObjects(const json& list) {
    if (!list.is_array()) return 0;
    std::size_t count = 0;
    for (const json& node : list) {
        ++count;
        if (!node.is_object()) continue;
        if (auto children = node.find("children"); children != node.end()) count += CountObjects(*children);
        if (auto parts = node.find("parts"); parts != node.end() && parts->is_object())
            for (const json& part : *parts) {
                ++count;
                if (auto children = part.find("children"); part.is_object() && children != part.end())
                    count += CountObjects(*children);
            }
    }
    return count;
}

bool IsInstance(const json& node) { return node.contains("template"); }

// Levels of objects from a root down, counting both ends; deeper trees are refused, so that walking
// one (waking, cloning, destroying) cannot overflow the stack however templates nest.
constexpr std::size_t kMaxHierarchyDepth = 100;

// A null transform gives 0, so a new root checks only its own height.
std::size_t DepthOf(const Transform* transform) {
    std::size_t depth = 0;
    for (; transform; transform = transform->parent()) ++depth;
    return depth;
}

// Uses its own stack instead of recursion, so measuring a tree that is too deep cannot itself
// exhaust the call stack. A lone object has height 1.
std::size_t HeightOf(const Transform& root) {
    std::size_t height = 0;
    std::vector<std::pair<const Transform*, std::size_t>> stack{{&root, 1}};
    while (!stack.empty()) {
        const auto [transform, level] = stack.back();
        stack.pop_back();
        height = std::max(height, level);
        for (const Transform* child : transform->children()) stack.emplace_back(child, level + 1);
    }
    return height;
}

// `height` is that of the tree about to be attached. Under a parent at depth 98, a template of
// height 2 makes 100 and passes, while one of height 3 makes 101 and is refused.
void CheckDepth(const Transform* parent, std::size_t height) {
    if (DepthOf(parent) + height > kMaxHierarchyDepth)
        throw ContentError("objects nest deeper than " + std::to_string(kMaxHierarchyDepth) + " levels here");
}

// "FILE: OBJECT/PATH: Component.field: ..." for every required field left unset under `root`, in file
// order, on the components that `written` holds.
void ReportUnsetRequired(const std::string& fileName, const GameObject& root,
                         const std::unordered_set<const Component*>& written, AssetLoading& loading) {
    std::vector<const Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const Transform* transform = stack.back();
        stack.pop_back();
        for (const auto& component : transform->gameObject().components()) {
            // Components that came with a template clone and were not overridden here are skipped;
            // the template's own build has already reported on them.
            if (!written.contains(component.get())) continue;
            for (const std::string& field : component->type().layout->UnsetRequired(component.get()))
                loading.ReportProblem(fileName + ": " + transform->Path() + ": " + component->type().name +
                                      "." + field + ": a required reference is not set");
        }
        // Pushed in reverse so that the first child is popped first, which gives file order.
        const auto& children = transform->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
    }
}
}  // namespace

// Reads nothing yet. Read must come before Step, which does not report the file as built until
// then.
SceneBuilder::SceneBuilder(AssetLoading& loading, std::filesystem::path file)
    : loading_(loading), file_(std::move(file)), fileName_(file_.generic_string()) {}

// Destroys what an abandoned or failed build has made. After TakeRoots the list is empty and
// nothing is touched; at shutdown the application may already be gone, hence the first check.
SceneBuilder::~SceneBuilder() {
    if (!Application::Exists()) return;
    for (const auto& root : roots_)
        if (GameObject* object = root.Get()) Application::Current().DestroyImmediate(object);
}

// Throws a FileError, which the handlers in this builder pass on unchanged. An empty `where` means
// the fault lies with the file as a whole.
void SceneBuilder::Fail(const std::string& where, const std::string& what) const {
    throw FileError(where.empty() ? fileName_ + ": " + what : fileName_ + ": " + where + ": " + what);
}

void SceneBuilder::Read() {
    try {
        doc_ = loading_.ReadJson(file_);
    } catch (const ContentError& e) {
        throw FileError(e.what());  // already names the file
    } catch (const std::exception& e) {
        Fail("", std::string("cannot be read: ") + e.what());
    }
    if (!doc_.is_object()) Fail("", "expected { \"objects\": [ ... ] }, got " + doc_.dump());
    // `type` and `fields` are a record the file carries beside its objects, read as a data asset.
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
        if (it.key() != "objects" && it.key() != "description" && it.key() != "type" && it.key() != "fields")
            Fail("", it.key() + ": unknown field (known: objects, description, type, fields)");
    auto description = doc_.find("description");
    if (description != doc_.end() && !description->is_string()) Fail("", "description: expected a string");
    auto objects = doc_.find("objects");
    if (objects == doc_.end() || !objects->is_array()) Fail("", "objects: expected an array of objects");
    // Must come before pass 1, because both the reserve and the progress fraction use it.
    total_ = CountObjects(*objects);
    entries_.reserve(total_);
    // The queue is popped from the back, so pushing from the last index down makes objects in file
    // order. An empty array pushes nothing. The parent index -1 marks a root.
    for (std::size_t i = objects->size(); i-- > 0;) pending_.push_back({&(*objects)[i], -1, i});
    read_ = true;
}

std::size_t SceneBuilder::rootCount() const { return read_ ? doc_["objects"].size() : 0; }

// One unit is either one queued object made or one entry's fields loaded. Asking for 0 still does
// one unit, so a caller that loops until this returns true makes progress.
bool SceneBuilder::Step(std::size_t objects) {
    try {
        for (std::size_t i = 0; i < std::max<std::size_t>(objects, 1); ++i) {
            // Fields wait until the whole queue is empty, because a field may refer to an id that
            // only a later object declares.
            if (!pending_.empty())
                MakeNext();
            else if (loaded_ < entries_.size())
                LoadNext();
            else
                break;
        }
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        // Anything else a loader lets through still refuses the file rather than the application.
        Fail("", std::string("cannot be loaded: ") + e.what());
    }
    const bool built = read_ && pending_.empty() && loaded_ == entries_.size();
    // Required references can be judged only once all fields and overrides are in. The flag keeps
    // later calls from reporting the same ones again.
    if (built && !checked_) {
        checked_ = true;
        for (const auto& root : roots_)
            if (const GameObject* object = root.Get())
                ReportUnsetRequired(fileName_, *object, written_, loading_);
    }
    return built;
}

// No frame limit applies here: the step count is the largest possible, and the loop in Step ends
// when the work runs out.
void SceneBuilder::BuildAll() {
    Read();
    Step(std::numeric_limits<std::size_t>::max());
}

float SceneBuilder::fraction() const {
    if (!read_) return 0;
    // A file with no objects is finished once read, and this also avoids dividing by zero.
    if (total_ == 0) return 1;
    const float made = static_cast<float>(entries_.size()) / static_cast<float>(total_);
    const float loaded = static_cast<float>(loaded_) / static_cast<float>(total_);
    // Reading counts for a tenth, making for four tenths and loading for half. With 10 objects all
    // made and 4 loaded this gives 0.1 + 0.4 + 0.2 = 0.7.
    return std::min(1.0f, 0.1f + 0.4f * made + 0.5f * loaded);
}

std::vector<Handle<GameObject>> SceneBuilder::TakeRoots() {
    // Until both passes are complete the caller gets an empty list and the builder keeps its
    // objects.
    if (!read_ || !pending_.empty() || loaded_ != entries_.size()) return {};
    // Emptying the member is what passes ownership on: the destructor then finds no roots to
    // destroy.
    return std::exchange(roots_, {});
}

// Handles are kept instead of pointers because other code can run between two steps and destroy an
// object that is still being built.
GameObject& SceneBuilder::Live(const Handle<GameObject>& handle) const {
    GameObject* object = handle.Get();
    if (!object) Fail("", "objects of this file were destroyed while it was loading");
    return *object;
}

// ---------------------------------------------------------------------------------------------------
// Pass 1: objects and components

void SceneBuilder::MakeNext() {
    // Copied and popped first, since queueing this node's children pushes onto the same vector and
    // could move its elements.
    const Pending next = pending_.back();
    pending_.pop_back();
    json& node = *next.node;
    Transform* parent = next.parent >= 0
                            ? &Live(entries_[static_cast<std::size_t>(next.parent)].object).transform()
                            : nullptr;

    // Until the object exists, messages name its place in the parent.
    auto place = [&] {
        std::string where = parent ? parent->Path() + "/" : "";
        auto name = node.is_object() ? node.find("name") : node.end();
        if (name != node.end() && name->is_string()) return where + name->get<std::string>();
        // Gives, for example, "Room/children[2]" under a parent and "objects[0]" for a root.
        return where + (parent ? "children[" : "objects[") + std::to_string(next.index) + "]";
    };
    if (!node.is_object()) Fail(place(), "expected an object, got " + node.dump());

    GameObject* object = nullptr;
    try {
        // A failure in here is reported by place, as there may be no object to ask; after this the
        // object's own path is used.
        object = IsInstance(node) ? &MakeInstance(node, parent) : &MakeObject(node, parent);
    } catch (const FileError&) {
        throw;
    } catch (const ContentError& e) {
        Fail(place(), e.what());
    }

    // Children remember this index and not a pointer, because the vector of entries may move as it
    // grows.
    const int index = static_cast<int>(entries_.size());
    entries_.push_back({Handle<GameObject>(object), &node, {}, nullptr, {}});
    try {
        if (IsInstance(node))
            CheckKeys(node, kInstanceKeys);
        else
            CheckKeys(node, kObjectKeys);
        ApplyObjectKeys(node, *object);
        // The last entry is still this object's: queueing children adds no entries, and parts come
        // later.
        WithKey(node, "components", [&](json& list) { MakeComponents(list, *object, entries_.back()); });
        WithKey(node, "children", [&](json& children) { QueueChildren(children, index); });
    } catch (const FileError&) {
        throw;
    } catch (const ContentError& e) {
        Fail(object->transform().Path(), e.what());
    }
    if (!IsInstance(node)) return;
    // The queued children are not made yet, so parts can address only what the template brought
    // along.
    if (auto parts = node.find("parts"); parts != node.end()) MakeParts(*parts, *object);
    if (auto overrides = node.find("override"); overrides != node.end()) {
        // When there are parts, the last entry is the last part's, so the overrides run after the
        // fields of all of them. An instance at entry 5 with two parts has its overrides on entry
        // 7, which is why the instance is recorded separately.
        entries_.back().overrides = &*overrides;
        entries_.back().instance = Handle<GameObject>(object);
    }
}

void SceneBuilder::QueueChildren(json& children, int parent) {
    if (!children.is_array()) detail::ThrowFieldType("an array of objects", children);
    // These land on top of the queue, so an object's whole subtree is made before its next
    // sibling. The pointers stay good because the children arrays are not changed afterwards.
    for (std::size_t i = children.size(); i-- > 0;) pending_.push_back({&children[i], parent, i});
}

void SceneBuilder::MakeParts(json& parts, GameObject& instance) {
    const std::string instancePath = instance.transform().Path();
    if (!parts.is_object())
        Fail(instancePath, "parts: expected an object of \"Child/Path\" keys, got " + parts.dump());
    // The JSON library keeps object keys sorted, so parts are handled in key order and not in the
    // order written.
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        const std::string& path = it.key();
        // An empty key is treated as not found, since the instance's own keys belong on the
        // instance node.
        Transform* found = path.empty() ? nullptr : instance.transform().Find(path);
        if (!found)
            Fail(instancePath, "parts \"" + path + "\": the instance has no child at \"" + path + "\"");
        json& node = it.value();
        GameObject& part = found->gameObject();
        if (!node.is_object()) Fail(part.transform().Path(), "parts: expected an object, got " + node.dump());
        const int index = static_cast<int>(entries_.size());
        // A part gets an entry of its own, so pass 2 loads its new components like those of other
        // objects.
        entries_.push_back({Handle<GameObject>(&part), &node, {}, nullptr, {}});
        try {
            CheckKeys(node, kPartKeys);
            ApplyObjectKeys(node, part);
            WithKey(node, "components", [&](json& list) { MakeComponents(list, part, entries_.back()); });
            WithKey(node, "children", [&](json& children) { QueueChildren(children, index); });
        } catch (const FileError&) {
            throw;
        } catch (const ContentError& e) {
            Fail(part.transform().Path(), e.what());
        }
    }
}

GameObject& SceneBuilder::MakeObject(const json& node, Transform* parent) {
    std::string name = "GameObject";
    WithKey(node, "name", [&](const json& v) {
        if (!v.is_string()) detail::ThrowFieldType("a string", v);
        name = v.get<std::string>();
    });
    // Checked before creation, so a refusal leaves no object behind.
    CheckDepth(parent, 1);
    // A root starts dormant, and its descendants are created beneath it, so nothing of the file
    // runs while fields are still missing.
    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::CreateDormant(name);
    // Recorded at once, so that the destructor finds the object if a later key fails.
    if (!parent) roots_.push_back(Handle<GameObject>(object));
    return *object;
}

GameObject& SceneBuilder::MakeInstance(const json& node, Transform* parent) {
    std::shared_ptr<const Template> original;
    // The shared pointer is held to the end of the method, which keeps the template's objects
    // alive while they are cloned.
    WithKey(node, "template", [&](const json& v) {
        original =
            std::static_pointer_cast<const Template>(LoadAsset(detail::AssetPath(v), typeid(Template)));
        if (!original->root()) throw ContentError(": the template's objects were destroyed");
    });
    // The template's full height counts, not just its root, because the clone arrives as a whole
    // tree.
    CheckDepth(parent, HeightOf(original->root()->transform()));
    GameObject* object = CloneDormant(*original->root());
    if (parent) {
        // Under a dormant parent the clone stays asleep; it wakes with the scene.
        object->transform().SetParent(parent, false);
        // Has to follow the attachment: a clone woken while still a root would have no sleeping
        // parent to hold it back.
        object->Wake();
    } else {
        roots_.push_back(Handle<GameObject>(object));
    }
    // Comes after cloning, as the clone starts with the template's name and keeps it when the key
    // is absent.
    WithKey(node, "name", [&](const json& v) {
        if (!v.is_string()) detail::ThrowFieldType("a string", v);
        object->SetName(v.get<std::string>());
    });
    return *object;
}

// Shared by plain objects, instances and parts. A key that is absent changes nothing, so a clone
// keeps the template's value.
void SceneBuilder::ApplyObjectKeys(const json& node, GameObject& object) {
    WithKey(node, "id", [&](const json& v) {
        // The slash is reserved because ResolveObject cuts a reference at its first one; an id
        // containing it could not be reached.
        if (!v.is_string() || v.get_ref<const std::string&>().empty() ||
            v.get_ref<const std::string&>().find_first_of(":/") != std::string::npos)
            detail::ThrowFieldType("a non-empty text without ':' or '/'", v);
        // Ids are unique across the file, parts included. On a duplicate, try_emplace leaves the
        // first owner in place, and the message can name it.
        auto [it, added] = ids_.try_emplace(v.get<std::string>(), Handle<GameObject>(&object));
        if (!added) {
            GameObject* other = it->second.Get();
            throw ContentError(": \"" + it->first + "\" is already the id of " +
                               (other ? other->transform().Path() : std::string("another object")));
        }
    });
    WithKey(node, "active", [&](const json& v) {
        if (!v.is_boolean()) detail::ThrowFieldType("true or false", v);
        object.SetActive(v.get<bool>());
    });
    WithKey(node, "tag", [&](const json& v) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            detail::ThrowFieldType("a non-empty text", v);
        object.SetTag(v.get<std::string>());
    });
    WithKey(node, "layer", [&](const json& v) { object.SetLayer(LayerNamed(v)); });
    WithKey(node, "position",
            [&](const json& v) { object.transform().SetLocalPosition(detail::LoadVec(v, 3)); });
    WithKey(node, "rotation",
            [&](const json& v) { object.transform().SetLocalRotation(detail::LoadEuler(v)); });
    WithKey(node, "scale", [&](const json& v) { object.transform().SetLocalScale(detail::LoadVec(v, 3)); });
}

int SceneBuilder::LayerNamed(const json& value) {
    // The table is loaded at the first "layer" key and kept for the rest of this build.
    if (!layers_) {
        // Without a layer file the engine's own layers stand, as they do for physics.
        std::error_code error;
        const std::filesystem::path file = loading_.contentDir() / kLayersFile;
        layers_ = std::filesystem::exists(file, error) ? LayerTable::Load(file) : LayerTable();
    }
    if (value.is_string()) {
        // A negative result means the name is unknown.
        const int layer = layers_->NameToLayer(value.get_ref<const std::string&>());
        if (layer >= 0) return layer;
        throw ContentError(": no layer is named " + value.dump() + " in " + std::string(kLayersFile));
    }
    // Layers are written by name: a number says nothing of what the layer is for.
    if (detail::FitsInt32(value)) {
        if (const std::string_view name = layers_->LayerToName(value.get<int>()); !name.empty())
            throw ContentError(": expected a layer name, got " + value.dump() + ": write it \"" +
                               std::string(name) + "\"");
    }
    detail::ThrowFieldType(("a layer name from " + std::string(kLayersFile)).c_str(), value);
}

void SceneBuilder::MakeComponents(json& list, GameObject& object, Entry& entry) {
    if (!list.is_array()) detail::ThrowFieldType("an array of components", list);
    // Companions that adding a listed component brought along; a later listing of that type claims one.
    std::vector<Component*> companions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        json& item = list[i];
        try {
            if (!item.is_object()) detail::ThrowFieldType("an object with a \"type\"", item);
            auto typeName = item.find("type");
            if (typeName == item.end() || !typeName->is_string())
                throw ContentError(
                    "type: expected the name of a component type" +
                    (typeName == item.end() ? std::string(", found none") : ", got " + typeName->dump()));
            const std::string& name = typeName->get_ref<const std::string&>();
            const ComponentType* type = FindComponentType(name);
            if (!type) throw ContentError(": unknown component type \"" + name + "\"");

            Component* component = nullptr;
            // Suppose adding A also adds B. A later listing of B then configures that B instead of
            // adding a second one; since a claimed companion leaves the list, one more listing of
            // B does add another.
            auto claimed = std::find_if(companions.begin(), companions.end(),
                                        [&](Component* c) { return &c->type() == type; });
            if (claimed != companions.end()) {
                component = *claimed;
                companions.erase(claimed);
            } else {
                // Adding one component may append several. With 2 before and 4 after, indices 2
                // and 3 are new: one is the component asked for, the other a companion.
                const std::size_t firstNew = object.components().size();
                if (!type->create)
                    throw ContentError(": " + name +
                                       " cannot be added (it is abstract or has no default constructor)");
                component = object.AddComponent(*type);
                for (std::size_t k = firstNew; k < object.components().size(); ++k) {
                    // Companions are marked too, so their unset required references are reported
                    // even if the file never lists them.
                    written_.insert(object.components()[k].get());
                    if (object.components()[k].get() != component)
                        companions.push_back(object.components()[k].get());
                }
            }
            WithKey(item, "enabled", [&](const json& v) {
                if (!v.is_boolean()) detail::ThrowFieldType("true or false", v);
                component->SetEnabled(v.get<bool>());
            });
            // What is left of the item is the component's fields, for pass 2.
            item.erase("type");
            item.erase("enabled");
            // Pass 2 reads the fields through this pointer, so the components array must not be
            // resized after this.
            entry.components.emplace_back(Handle<Component>(component), &item);
        } catch (const FileError&) {
            throw;
        } catch (const ContentError& e) {
            // The index joins the keys added further up, giving a path such as "components[2]".
            throw ContentError("[" + std::to_string(i) + "]" + detail::PathJoin(e.what()));
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Pass 2: fields, now that every object of the file exists

void SceneBuilder::LoadNext() {
    // Pass 2 adds no entries, so this reference holds throughout.
    const Entry& entry = entries_[loaded_];
    GameObject& object = Live(entry.object);
    try {
        LoadFields(entry);
    } catch (const FileError&) {
        throw;
    } catch (const ContentError& e) {
        Fail(object.transform().Path(), e.what());
    }
    // Overrides follow the entry's own fields, so where both write the same field the override
    // wins. This call is outside the try, so ApplyOverrides has to finish its own messages.
    if (entry.overrides) ApplyOverrides(*entry.overrides, Live(entry.instance));
    // Reached only on success. After a failure the count stays short and TakeRoots keeps returning
    // nothing.
    ++loaded_;
}

void SceneBuilder::LoadFields(const Entry& entry) {
    for (const auto& [handle, item] : entry.components) {
        Component* component = handle.Get();
        if (!component) throw ContentError(": a component was destroyed while the file was loading");
        // An item that held only "type" and "enabled" is empty by now and leaves the component's
        // fields as they are.
        if (item->empty()) continue;
        try {
            // Passing the builder as the load context sends object references to ResolveObject and
            // asset references to LoadAsset.
            component->type().layout->Load(component, *item, *this);
        } catch (const ContentError& e) {
            throw ContentError(component->type().name + detail::PathJoin(e.what()));
        }
    }
}

void SceneBuilder::ApplyOverrides(const json& overrides, GameObject& instance) {
    const std::string instancePath = instance.transform().Path();
    if (!overrides.is_object())
        Fail(instancePath,
             "override: expected an object of \"Type\" or \"Child/Path:Type\" keys, got " + overrides.dump());
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        // Splits at the last colon, so a child name may itself contain one. "Body/Head:Health"
        // gives the path "Body/Head" and the type "Health"; plain "Health" gives an empty path,
        // meaning the instance itself.
        const auto colon = key.rfind(':');
        const std::string childPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
        const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        GameObject* target = &instance;
        if (!childPath.empty()) {
            Transform* child = instance.transform().Find(childPath);
            if (!child)
                Fail(instancePath,
                     "override \"" + key + "\": the instance has no child at \"" + childPath + "\"");
            target = &child->gameObject();
        }
        const ComponentType* type = FindComponentType(typeName);
        if (!type)
            Fail(instancePath, "override \"" + key + "\": unknown component type \"" + typeName + "\"");
        Component* component = target->GetComponent(*type);
        if (!component)
            Fail(target->transform().Path(), "override \"" + key + "\": this object has no " + typeName);
        // From here on this file answers for the cloned component, so its unset required
        // references are reported under this file's name.
        written_.insert(component);
        try {
            component->type().layout->Load(component, it.value(), *this);
        } catch (const ContentError& e) {
            Fail(target->transform().Path(), "override " + typeName + detail::PathJoin(e.what()));
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// References

GameObject* SceneBuilder::ResolveObject(std::string_view reference) {
    // "id" or "id/Child/Path": the path goes down from the object with that id.
    const auto slash = reference.find('/');
    // Without a slash the count is npos and the whole text is the id. "door/Frame/Hinge" gives the
    // id "door" and the path "Frame/Hinge".
    const std::string id(reference.substr(0, slash));
    auto it = ids_.find(id);
    if (it == ids_.end()) throw ContentError(": no object has the id \"" + id + "\" in this file");
    GameObject* object = it->second.Get();
    if (!object) throw ContentError(": the object with the id \"" + id + "\" was destroyed");
    if (slash == std::string_view::npos) return object;
    const std::string_view path = reference.substr(slash + 1);
    // A trailing slash, as in "door/", leaves an empty path and is refused instead of meaning the
    // object itself.
    Transform* part = path.empty() ? nullptr : object->transform().Find(path);
    if (!part)
        throw ContentError(": \"" + std::string(reference) + "\": " + object->transform().Path() +
                           " has no child at \"" + std::string(path) + "\"");
    return &part->gameObject();
}

std::shared_ptr<const void> SceneBuilder::LoadAsset(std::string_view path, std::type_index type) {
    // Going through the context and not straight to a loader applies its rules for nested assets.
    // With Assets behind it, a failure inside a template comes back as a plain ContentError, so
    // this file and field are put in front of it.
    return loading_.references().LoadAsset(path, type);
}

// ---------------------------------------------------------------------------------------------------
// Templates

std::shared_ptr<const Template> LoadTemplateAsset(std::string_view path, AssetLoading& loading) {
    SceneBuilder builder(loading, std::string(path) + ".json");
    builder.Read();
    // Tested before the first step, so a file with the wrong number of roots creates no objects.
    if (builder.rootCount() != 1)
        throw ContentError(builder.fileName() + ": a template holds exactly one root object; this file has " +
                           std::to_string(builder.rootCount()));
    builder.Step(std::numeric_limits<std::size_t>::max());
    // Step has either finished or thrown, so the list holds its one root. Taking it keeps the
    // builder's destructor from destroying the object the template now refers to.
    return std::make_shared<Template>(builder.TakeRoots().front().Get());
}

}  // namespace ls
