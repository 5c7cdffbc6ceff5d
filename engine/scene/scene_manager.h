#pragma once
// Scene changes: loading a scene of the scene list, at once or spread over frames, and replacing the
// running scene with it.
//
// A load builds the new scene's objects dormant (no hook runs, look-ups do not see them). When it is
// built, the next scene-load stage of the frame replaces the scene: every root that is not marked to
// survive scene changes is destroyed (OnDisable / OnDestroy run), then the new roots wake in file order
// (OnCreate / OnEnable run then; OnStart on the next frame), and `sceneLoaded` is raised. Loads take
// effect in the order they were asked for. A refused load (a bad file, a name not in the list) leaves
// the running scene as it is and writes one log line with the file, object path and field.
//
// Pitfall: while the first roots wake, the later ones still sleep, so a creation hook that looks up
// another root by name finds only those above it in the file; authored references ("#id") always work.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/scene/scene_list.h"

namespace ls {

class Assets;
class GameObject;
class SceneBuilder;

/// One scene load. Game code keeps it (by shared pointer) to show a loading bar.
class SceneLoad {
  public:
    ~SceneLoad();

    /// 0 when asked for; climbs below 0.9 while the file is read and its objects built, one slice a
    /// frame; exactly 0.9 from the stage at which the last object was built until the scene replaces
    /// the old one at the next frame's scene-load stage; then 1. A refused load keeps the progress it
    /// had.
    float progress() const { return progress_; }
    /// The new scene replaced the old one, or the load was refused.
    bool isDone() const { return done_; }
    /// The load was refused; error() tells why.
    bool failed() const { return !error_.empty(); }
    /// "FILE: OBJECT/PATH: Component.field: what", or empty.
    const std::string& error() const { return error_; }
    /// The scene asked for.
    const std::string& sceneName() const { return name_; }
    /// Position in the scene list, or -1 for a name that is not in it.
    int sceneIndex() const { return index_; }

  private:
    friend class SceneManager;
    std::string name_;
    int index_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool built_ = false;
    std::string error_;
    std::unique_ptr<SceneBuilder> builder_;
    std::vector<Handle<GameObject>> roots_;  // dormant until the scene is replaced
};

/// The application's scene changes (one per application: GetSubsystem<SceneManager>()). Pitfall: create
/// it when the application starts, not first from a hook in the middle of a frame.
class SceneManager final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Scenes; }
    /// Uses the application's Assets for the content folder (creating it when needed).
    SceneManager();
    ~SceneManager() override;

    /// The scene list, read again whenever the content folder changed; empty, without a log line, when
    /// its file is missing or broken (a load then is refused with that file's problem).
    const SceneList& sceneList();

    /// Reads and builds the scene now; it replaces the running scene at the next scene-load stage (later
    /// in this frame when called from a hook before that stage, else in the next frame), so the object
    /// that asked is not destroyed under its own feet. Returns false, after one log line, when the load
    /// is refused; the running scene stays.
    bool LoadScene(std::string_view name);
    /// The same by position in the scene list.
    bool LoadScene(int index);

    /// Starts loading the scene over the coming frames (see SceneLoad). Never null; a name that is not
    /// in the list gives a load that is done and failed at once.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);

    /// The name of the scene that last replaced the running one; empty before the first.
    const std::string& activeSceneName() const { return activeName_; }
    /// Its position in the scene list, or -1.
    int activeSceneIndex() const { return activeIndex_; }

    /// Objects made or loaded per frame by an asynchronous load (default 200; at least 1).
    void SetObjectsPerStep(int objects);
    int objectsPerStep() const { return objectsPerStep_; }

    /// Raised with the scene's name when a loaded scene has replaced the old one and woken.
    Event<const std::string&> sceneLoaded;
    /// Raised with the scene's name when LoadScene(name) or LoadScene(index) is asked for a scene, before
    /// it is built.
    Event<const std::string&> loadRequested;

    /// One step of the first load waiting: read its file, build a slice of its objects, or replace the
    /// scene with it.
    void OnSceneLoadStep() override;

  private:
    // A load of the scene `name` (or the one at `index`), already refused when the list lacks it.
    std::shared_ptr<SceneLoad> NewLoad(std::string_view name, std::optional<int> index);
    void Refuse(SceneLoad& load, const std::string& message);
    void Advance(SceneLoad& load);
    void Replace(SceneLoad& load);

    Assets& assets_;
    SceneList list_;
    std::string listError_;
    std::filesystem::path listDir_;
    bool listRead_ = false;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
    std::string activeName_;
    int activeIndex_ = -1;
    int objectsPerStep_ = 200;
};

}  // namespace ls
