/*
 * Turns requests for a scene into loads and moves the front one on by one step each time the
 * scene-load stage runs. A request is first looked up in the scene list. LoadScene() builds the
 * whole scene before queueing it, while LoadSceneAsync() queues an empty load that is built in
 * slices. Either way the running scene is replaced only from OnSceneLoadStep(), in queue order, so
 * a finished load waits behind an unfinished one.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_builder.h"

namespace ls {

namespace {
// The last value below 0.9: a load still building never reads as built.
const float kBelowBuilt = std::nextafter(0.9f, 0.0f);
}  // namespace

// Defined here because destroying the builder_ pointer needs the complete SceneBuilder type, which
// the header only declares.
SceneLoad::~SceneLoad() = default;

SceneManager::SceneManager() : assets_(Application::Current().GetSubsystem<Assets>()) {}

SceneManager::~SceneManager() {
    // The application destroyed every object already; the builders must not reach for them later.
    for (auto& load : queue_) load->builder_.reset();
}

// A failed read is remembered like a good one: listRead_ and listDir_ are set before reading, so a
// broken file is not read again until the content folder changes.
const SceneList& SceneManager::sceneList() {
    if (listRead_ && listDir_ == assets_.contentDir()) return list_;
    listRead_ = true;
    listDir_ = assets_.contentDir();
    list_ = {};
    listError_.clear();
    try {
        list_ = ReadSceneList(assets_);
    } catch (const ContentError& e) {
        listError_ = e.what();  // a load refused for it says why
    }
    return list_;
}

void SceneManager::SetObjectsPerStep(int objects) { objectsPerStep_ = std::max(objects, 1); }

// A given `index` takes precedence over `name`. The result is never null, and callers must look at
// done_ before queueing it.
std::shared_ptr<SceneLoad> SceneManager::NewLoad(std::string_view name, std::optional<int> index) {
    auto load = std::make_shared<SceneLoad>();
    const SceneList& list = sceneList();
    load->name_ = index ? list.NameAt(*index) : std::string(name);
    // With the list Startup, Menus, the name "Menus" gives 1; index 7 gives an empty name, hence
    // -1 and a refusal.
    load->index_ = index ? (list.NameAt(*index).empty() ? -1 : *index) : list.IndexOf(name);
    if (load->index_ >= 0) return load;
    std::string names;
    for (const auto& n : list.names) names += (names.empty() ? "" : ", ") + n;
    // The list's own error comes first: after a failed read the list is empty, and "not in the
    // list" would hide the cause.
    if (!listError_.empty())
        Refuse(*load, listError_);
    else if (index)
        Refuse(*load,
               fmt::format("{}: there is no scene {} in the list ({})", kSceneListFile, *index, names));
    else
        Refuse(*load, fmt::format("{}: \"{}\" is not in the list ({})", kSceneListFile, name, names));
    return load;
}

void SceneManager::Refuse(SceneLoad& load, const std::string& message) {
    load.builder_.reset();  // destroys whatever it had built
    load.error_ = message;
    load.done_ = true;
    Log("Scene \"{}\" was not loaded: {}", load.name_, message);
}

bool SceneManager::LoadScene(std::string_view name) {
    // Raised before the list is consulted, so subscribers also hear of names that are then
    // refused.
    if (loadRequested.subscriberCount() > 0) loadRequested.Raise(std::string(name));
    auto load = NewLoad(name, std::nullopt);
    if (load->done_) return false;
    load->builder_ = std::make_unique<SceneBuilder>(assets_, SceneFile(load->name_));
    try {
        load->builder_->BuildAll();
    } catch (const ContentError& e) {
        Refuse(*load, e.what());
        return false;
    }
    // The roots must be taken before the builder is reset, since its destructor destroys whatever
    // was not taken.
    load->roots_ = load->builder_->TakeRoots();
    load->builder_.reset();
    load->built_ = true;
    load->progress_ = 0.9f;
    queue_.push_back(std::move(load));
    return true;
}

bool SceneManager::LoadScene(int index) {
    const std::string name = sceneList().NameAt(index);
    if (!name.empty()) return LoadScene(name);
    NewLoad({}, index);  // refused, with the reason in the log
    return false;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = NewLoad(name, std::nullopt);
    if (!load->done_) queue_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int index) {
    auto load = NewLoad({}, index);
    if (!load->done_) queue_.push_back(load);
    return load;
}

// One step of the first load waiting: read the file, build a slice of objects, or replace the scene.
void SceneManager::OnSceneLoadStep() {
    if (queue_.empty()) return;
    // Holding a copy keeps the load alive after it leaves the queue, even if the caller has
    // dropped its own pointer.
    std::shared_ptr<SceneLoad> load = queue_.front();
    if (load->built_) {
        queue_.pop_front();
        Replace(*load);
        return;
    }
    try {
        Advance(*load);
    } catch (const ContentError& e) {
        queue_.pop_front();
        Refuse(*load, e.what());
    }
}

// The first call only reads the file; later calls build. A builder fraction of 0.5 shows as
// progress 0.45, and 0.9 itself is set only once the roots are taken.
void SceneManager::Advance(SceneLoad& load) {
    if (!load.builder_) {
        load.builder_ = std::make_unique<SceneBuilder>(assets_, SceneFile(load.name_));
        load.builder_->Read();
    } else if (load.builder_->Step(static_cast<std::size_t>(objectsPerStep_))) {
        load.roots_ = load.builder_->TakeRoots();
        load.builder_.reset();
        load.built_ = true;
        load.progress_ = 0.9f;
        return;
    }
    load.progress_ = std::min(0.9f * load.builder_->fraction(), kBelowBuilt);
}

// The active name and index change only after the new roots have woken, so their creation hooks
// still see the previous scene's. Subscribers of sceneLoaded see the new ones, and a finished
// load.
void SceneManager::Replace(SceneLoad& load) {
    Application::Current().DestroySceneObjects();
    std::vector<GameObject*> roots;
    for (const auto& root : load.roots_)
        if (GameObject* object = root.Get()) roots.push_back(object);
    Application::Current().WakeTogether(roots);
    load.roots_.clear();
    activeName_ = load.name_;
    activeIndex_ = load.index_;
    load.progress_ = 1;
    load.done_ = true;
    sceneLoaded.Raise(activeName_);
}

}  // namespace ls
