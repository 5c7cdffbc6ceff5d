#pragma once
// The running application: every object, the frame loop, time, delayed calls, sequences, subsystems
// and the game's static state. One exists at a time; a test makes a fresh one.

#include <algorithm>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/coroutine.h"
#include "engine/core/frame_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/object_index.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace ls {

struct OperationInfo;

class Application {
  public:
    /// Becomes the current application. Only one may exist at a time.
    Application();
    /// Destroys every object (running OnDisable / OnDestroy), then the subsystems.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool Exists();

    /// Runs one frame in the order written at the top of RunFrame: UpdateFrame, then DrawFrame.
    void RunFrame();
    /// The frame up to its drawing (time, input, starts, physics, updates, delayed calls, scene loading).
    void UpdateFrame();
    /// The rest of the frame UpdateFrame began: render, GUI, present, then pending destruction. A caller
    /// may hold it back, e.g. until what the frame shows has been stored.
    void DrawFrame();
    /// Runs `frames` frames.
    void RunFrames(int frames);

    /// Headless runs use a fixed clock: every frame lasts exactly 1 / target frame rate. With the wall
    /// clock a frame lasts as long as it really did (capped by the maximum frame time).
    void UseWallClock(bool wallClock);
    /// The next frame lasts exactly `seconds` whatever the clock (a replay plays a recorded frame).
    void SetNextFrameSeconds(double seconds) { nextFrameSeconds_ = seconds; }
    /// Real seconds the last frame began with (before the maximum frame time caps the game's clocks).
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    /// True inside UpdateFrame and DrawFrame: what a source feeds then comes from inside the game.
    bool inFrame() const { return inFrame_; }

    /// The subsystem of type T, created (with no arguments) on first use.
    template <class T>
    T& GetSubsystem() {
        if (auto* s = FindSubsystem<T>()) return *s;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSubsystem(typeid(T), std::move(owned));
        return ref;
    }
    /// The subsystem of type T, or nullptr when none was made.
    template <class T>
    T* FindSubsystem() const {
        auto it = subsystemIndex_.find(typeid(T));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Installs a subsystem made elsewhere (with arguments), replacing none. It takes its place in the
    /// stage order (SubsystemOrder) at once, even in the middle of a stage.
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);

    /// Queues an action for the input stage of the next frame (services deliver results this way).
    void RunNextFrame(std::function<void()> action);

    /// The clocks (engine/core/time.h reads them).
    FrameClock& time() { return time_; }

    /// The engine's random generator for what plays: characters, cameras, the game's own draws.
    Random& random() { return random_; }
    /// A second generator for looks alone (particles): drawing an effect never changes what the game
    /// draws next, so adding a puff of smoke leaves every character's choices as they were. Seeded
    /// with the first whenever that is seeded through Seed().
    Random& effectsRandom() { return effectsRandom_; }
    /// Seeds both generators from one number.
    void Seed(uint32_t seed);

    /// Roots of the scene in order (dormant roots such as templates are not listed).
    std::vector<GameObject*> SceneRoots() const;
    /// Ends the dormancy of several roots at once (a scene's roots): every object under them is active
    /// in the hierarchy, and can be found, before the first creation hook of any of them runs.
    void WakeTogether(const std::vector<GameObject*>& roots);
    /// Destroys now every scene root that does not survive scene changes.
    void DestroySceneObjects();

    /// Marks for destruction at the end of this frame, or after `delay` seconds of scaled time (the
    /// countdown goes on while the object is inactive).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    /// Destroys at once, running OnDisable and OnDestroy of everything under it.
    void DestroyImmediate(GameObject* object);

    /// Every enabled component that is a T on an object active in the scene, in creation order. With
    /// `includeDisabled`, disabled components of active objects too (the cameras a cut scene switched
    /// off). Indexed by type: walks the components of T's types alone. Components of a scene being
    /// woken are found before their creation hooks have run.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeDisabled = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeDisabled);
        return out;
    }
    /// The same into `out` (emptied first), which allocates nothing once `out` has grown.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeDisabled = false) const {
        out.clear();
        index_.ForEachOfType(TypeOf<T>(), [&](Component& c) {
            if (Findable(c, includeDisabled)) out.push_back(static_cast<T*>(&c));
        });
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
            return static_cast<const Component*>(a)->serial_ < static_cast<const Component*>(b)->serial_;
        });
    }
    /// The first of FindObjectsOfType (in creation order), or nullptr; allocates nothing.
    template <class T>
    T* FindObjectOfType(bool includeDisabled = false) const {
        Component* first = nullptr;
        index_.ForEachOfType(TypeOf<T>(), [&](Component& c) {
            if (Findable(c, includeDisabled) && (!first || c.serial_ < first->serial_)) first = &c;
        });
        return static_cast<T*>(first);
    }

    /// Hands over the objects whose watched transforms moved (or whose layer changed) since the last
    /// call, each once; `into` is cleared first. Handles of objects destroyed since read null.
    void TakeMovedObjects(std::vector<Handle<GameObject>>& into);

    /// Objects and components alive now (for tests and the debug dump).
    std::size_t objectCount() const { return objects_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend Object* ResolveHandle(HandleId id);
    friend detail::AppStaticSlot* detail::FindAppStatic(std::size_t);
    friend detail::AppStaticSlot* detail::StoreAppStatic(std::size_t, std::unique_ptr<detail::AppStaticSlot>);
    friend void detail::SuspendRunningSequence(co::coroutine_handle<>, WaitKind, double);

    static bool Findable(const Component& c, bool includeDisabled) {
        return !c.pendingDestroy_ && c.owner_->activeInHierarchy_ && (includeDisabled || c.enabled_);
    }

    // Object table.
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    void Register(Object& object);
    void Unregister(Object& object);
    GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);

    // Activation: brings every component under `object` to the state its flags ask for.
    void SyncActivation(GameObject& object);
    void SyncActiveFlags(GameObject& object);
    void SyncComponents(GameObject& object);
    void SyncComponent(Component& component);
    void QueueStart(Component& component);
    void Hook(Component& component);
    void Unhook(Component& component);

    // Destruction.
    void MarkForDestruction(GameObject& object);
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyPending();

    // Frame stages.
    /// In stage order. A stage may create a subsystem (a click that starts a scene load), which joins at
    /// once: one placed after the running one runs in this stage too.
    template <class F>
    void ForEachSubsystem(F&& f) {
        for (std::size_t i = 0; i < stageOrder_.size(); ++i) {
            Subsystem* running = stageOrder_[i];
            f(*running);
            while (stageOrder_[i] != running) ++i;  // a subsystem placed before it shifted the list
        }
    }
    void AdvanceTime();
    void RunStarts();
    void RunPhysicsSteps();
    void RunDelayedCalls();
    void RunSequences();

    // Per-frame hook lists, in creation order.
    struct HookEntry {
        uint64_t serial;
        Component* component;
        void (*fn)(Component&);
    };
    struct HookList {
        std::vector<HookEntry> entries;
        std::vector<HookEntry> pending;  // hooked while the list was being walked
        int walking = 0;
        bool holes = false;
        void Add(Component& c, void (*fn)(Component&));
        void Remove(Component& c);
        void Run();
        void Tidy();
    };

    // Delayed calls.
    struct DelayedCall {
        double due;
        uint64_t order;
        Handle<Component> target;
        const OperationInfo* op;
        float rate;  // > 0: repeating
        bool cancelled;
    };
    void ScheduleCall(Component& target, const OperationInfo& op, float delay, float rate);
    void CancelCalls(const Component& target, const OperationInfo* op);
    bool HasCalls(const Component& target, const OperationInfo* op) const;
    struct DelayedDestroy {
        double due;
        HandleId target;
    };

    // Sequences.
    struct SequenceEntry {
        SequenceId id;
        Handle<Component> owner;
        co::coroutine_handle<> root;
        co::coroutine_handle<> resume;
        WaitKind kind = WaitKind::NextFrame;
        double wakeAt = 0;
        long frame = 0;
        bool waiting = false;
        bool running = false;
        bool finished = false;
    };
    SequenceId StartSequence(Component& owner, Sequence sequence);
    void ResumeSequence(std::size_t index);
    void StopSequence(std::size_t index);
    void StopSequencesOf(const GameObject* object, const Component* component);
    void TidySequences();

    static Application* current_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    uint64_t nextSerial_ = 1;
    mutable ObjectIndex index_;                        // its type families are a cache that look-ups fill
    std::vector<Handle<Component>> messageReceivers_;  // a stack: see Component::SendMessage

    HookList fixedUpdates_;
    HookList updates_;
    HookList lateUpdates_;
    HookList guis_;
    std::vector<Handle<Component>> startQueue_;

    std::vector<Handle<GameObject>> movedObjects_;

    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<DelayedCall> calls_;  // a min-heap on (due, order)
    uint64_t nextCallOrder_ = 0;
    DelayedCall* runningCall_ = nullptr;

    std::vector<SequenceEntry> sequences_;
    SequenceId nextSequenceId_ = 1;
    std::vector<std::size_t> runningSequences_;
    int sequenceDepth_ = 0;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;  // in creation order, destroyed in reverse
    std::vector<Subsystem*> stageOrder_;                  // sorted by order(), ties in creation order
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
    std::vector<std::function<void()>> nextFrameActions_;
    std::vector<std::function<void()>> runningActions_;

    std::vector<std::unique_ptr<detail::AppStaticSlot>> statics_;
    Random random_;
    Random effectsRandom_;

    bool wallClock_ = false;
    double lastWallTime_ = -1;
    double nextFrameSeconds_ = -1;  // below 0: none set
    double lastFrameSeconds_ = 0;
    bool inFrame_ = false;
    FrameClock time_;
};

/// The current application's random generator.
inline Random& Rng() { return Application::Current().random(); }

/// Marks an object or component for destruction (see Application::Destroy).
inline void Destroy(GameObject* object, float delay = 0) { Application::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0) {
    Application::Current().Destroy(component, delay);
}

}  // namespace ls
