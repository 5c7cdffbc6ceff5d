/*
 * Runs one application at a time: the frame loop, the table that turns handles into objects, and
 * the creation, activation and destruction of game objects and their components. UpdateFrame and
 * DrawFrame go through fixed stages; the per-component stages walk HookLists, which SyncComponent
 * and RunStarts fill as components come alive. Ownership sits in objects_, while handles carry a
 * slot index and a generation, so code that runs hooks can find out afterwards whether an object
 * still exists. Destroy only marks and queues, and DestroyPending does the freeing at the end of
 * DrawFrame.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/schema.h"

namespace ls {

// Set by the constructor and cleared as the destructor's last step. ResolveHandle reads it, so
// with no application every handle resolves to null.
Application* Application::current_ = nullptr;

Application::Application() {
    assert(!current_ && "only one application may exist at a time");
    current_ = this;
    slots_.resize(1);  // index 0 stands for null
    calls_.reserve(1024);
}

// Both generators follow from the one seed, but the XOR gives the second a different one. Drawing
// from effectsRandom_ does not advance random_.
void Application::Seed(uint32_t seed) {
    random_.Seed(seed);
    effectsRandom_.Seed(static_cast<uint64_t>(seed) ^ 0x9E3779B97F4A7C15ull);
}

Application::~Application() {
    // Objects first, so their OnDisable / OnDestroy still find the subsystems.
    while (!roots_.empty()) DestroyTree(*roots_.back());
    for (auto& entry : sequences_)
        if (entry.root) entry.root.destroy();
    sequences_.clear();
    // Newest first; one being destroyed is no longer found by the others.
    stageOrder_.clear();
    for (auto it = subsystems_.rbegin(); it != subsystems_.rend(); ++it) {
        std::erase_if(subsystemIndex_, [&](const auto& entry) { return entry.second == it->get(); });
        it->reset();
    }
    subsystems_.clear();
    // Cleared after the subsystems and while current_ is still set, because FindAppStatic goes
    // through Current(): a subsystem's destructor can still reach an AppStatic value.
    statics_.clear();
    current_ = nullptr;
}

Application& Application::Current() {
    assert(current_ && "no application is running");
    return *current_;
}

bool Application::Exists() { return current_ != nullptr; }

void Application::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

// The whole frame, in order.
void Application::RunFrame() {
    UpdateFrame();
    DrawFrame();
}

void Application::UpdateFrame() {
    inFrame_ = true;
    // 1. Time: advance the clock; the scaled step follows the time scale.
    AdvanceTime();

    // 2. Input and UI events, and actions queued for this frame.
    ForEachSubsystem([](Subsystem& s) { s.OnInput(); });
    if (!nextFrameActions_.empty()) {
        // The swap leaves nextFrameActions_ empty, so an action that queues another adds it for
        // the following frame and does not disturb this loop.
        std::swap(runningActions_, nextFrameActions_);
        for (auto& action : runningActions_) action();
        runningActions_.clear();
    }

    // 3. OnStart of every component that became active and enabled since the last frame.
    RunStarts();

    // 4. Physics steps: each is OnFixedUpdate of all, then the simulation and its callbacks.
    RunPhysicsSteps();

    // 5. OnUpdate.
    updates_.Run();

    // 6. Delayed calls and delayed destruction that fall due, then sequences that wake.
    RunDelayedCalls();
    RunSequences();

    // 7. OnLateUpdate.
    lateUpdates_.Run();

    // 8. Scene loading.
    ForEachSubsystem([](Subsystem& s) { s.OnSceneLoadStep(); });
    inFrame_ = false;
}

// Destruction comes last, so an object marked in an earlier stage still resolves through
// rendering, GUI and present of the same frame.
void Application::DrawFrame() {
    inFrame_ = true;
    // 9. Render, then the immediate-mode GUI, then present.
    ForEachSubsystem([](Subsystem& s) { s.OnRender(); });
    guis_.Run();
    ForEachSubsystem([](Subsystem& s) { s.OnPresent(); });

    // 10. Destruction requested during the frame.
    DestroyPending();
    inFrame_ = false;
}

void Application::UseWallClock(bool wallClock) {
    wallClock_ = wallClock;
    // A negative value means no earlier reading. The first wall-clock frame then takes a nominal
    // step, not the whole time since the clock was last used.
    lastWallTime_ = -1;
}

void Application::AdvanceTime() {
    double raw;
    if (wallClock_) {
        double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        raw = lastWallTime_ < 0 ? 1.0 / std::max(time_.targetFrameRate, 1) : now - lastWallTime_;
        lastWallTime_ = now;
    } else {
        // A fixed step that ignores real time: a target of 50 gives 0.02 s, and zero or a negative
        // target falls back to 1/60 s.
        raw = 1.0 / (time_.targetFrameRate > 0 ? time_.targetFrameRate : 60);
    }
    // A one-shot override that wins over either clock. Zero is a valid length, so only a negative
    // value means that none is set.
    if (nextFrameSeconds_ >= 0) {
        raw = nextFrameSeconds_;
        nextFrameSeconds_ = -1;
    }
    lastFrameSeconds_ = raw;
    time_.BeginFrame(raw);
}

void Application::RunPhysicsSteps() {
    // Each step takes its share of the frame at the scale of its moment: a scale set by a callback of
    // one step governs the steps after it.
    while (time_.BeginStep()) {
        fixedUpdates_.Run();
        // Read after the OnFixedUpdate hooks, so a change they make to the step length already
        // reaches this step's simulation.
        const float step = time_.fixedDeltaTime;
        ForEachSubsystem([&](Subsystem& s) { s.OnPhysicsStep(step); });
        time_.EndStep();
    }
}

// ---------------------------------------------------------------------------------------------------
// Object table

Object* ResolveHandle(HandleId id) {
    // A handle is good only while its generation matches the slot's. If an object in slot 5 has
    // generation 3, Unregister raises the slot to 4, so the old handle {5, 3} yields null even
    // after slot 5 holds a new object.
    Application* app = Application::current_;
    if (!app || id.index == 0 || id.index >= app->slots_.size()) return nullptr;
    const auto& slot = app->slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

void Application::Register(Object& object) {
    uint32_t index;
    // The most recently freed slot is reused first. Its generation stays as Unregister left it,
    // which keeps handles to the former occupant dead.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &object;
    object.id_ = {index, slots_[index].generation};
}

void Application::Unregister(Object& object) {
    // An empty id means not registered, so a second call cannot free the same slot twice.
    if (!object.id_) return;
    auto& slot = slots_[object.id_.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots_.push_back(object.id_.index);
    object.id_ = {};
}

// Takes ownership and links the object under its parent, or into roots_ when there is none. It
// runs no hooks: activation is a separate step through SyncActivation. objects_ owns children and
// roots alike; the hierarchy holds plain pointers.
GameObject& Application::Adopt(std::unique_ptr<GameObject> owned, Transform* parent) {
    GameObject& object = *owned;
    Register(object);
    object.serial_ = nextSerial_++;
    index_.AddObject(object);
    object.poolIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        roots_.push_back(&object);
    }
    return object;
}

// Hands over the list by swapping, so the caller's old buffer is reused for the next batch.
// Objects destroyed since they were noted remain in the list as handles that resolve to null.
void Application::TakeMovedObjects(std::vector<Handle<GameObject>>& into) {
    into.clear();
    std::swap(into, movedObjects_);
    for (const Handle<GameObject>& moved : into)
        if (GameObject* object = moved.Get()) object->transform_.movedNoted_ = false;
}

std::vector<GameObject*> Application::SceneRoots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (GameObject* root : roots_)
        if (!root->dormant_) out.push_back(root);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Activation

void Application::SyncActivation(GameObject& object) {
    // Every flag of the subtree first, then the components: a creation hook anywhere in the subtree
    // finds every other object of it already active.
    SyncActiveFlags(object);
    SyncComponents(object);
}

// Wakes several roots as one: all flags are set before the first component hook runs, so a hook in
// the first root already sees the last root active.
void Application::WakeTogether(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) root->dormant_ = false;
    for (GameObject* root : roots) SyncActiveFlags(*root);
    // Handles: a creation hook may destroy a later root at once.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (const auto& handle : handles)
        if (GameObject* root = handle.Get()) SyncComponents(*root);
}

void Application::SyncActiveFlags(GameObject& object) {
    const Transform* parent = object.transform_.parent_;
    // The parent's flag must already be current, which is why the recursion goes from the top
    // down. An object with activeSelf_ set under an inactive parent comes out inactive.
    bool active = object.activeSelf_ && !object.dormant_ && !object.pendingDestroy_ &&
                  (!parent || parent->gameObject().activeInHierarchy_);
    bool wasActive = object.activeInHierarchy_;
    object.activeInHierarchy_ = active;
    // Only the change from active to inactive stops the object's sequences. Disabling a single
    // component goes through SyncComponent, which does not stop any.
    if (wasActive && !active) StopSequencesOf(&object, nullptr);
    for (Transform* child : object.transform_.children_) SyncActiveFlags(child->gameObject());
}

void Application::SyncComponents(GameObject& object) {
    // Hooks may add or remove components and children, or change activation again; indices and
    // re-checks keep the walk safe, and each component only ever moves to the state its flags ask for.
    for (std::size_t i = 0; i < object.components_.size(); ++i) SyncComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
        SyncComponents(object.transform_.children_[i]->gameObject());
}

// Moves one component to the state its flags ask for. The first activation runs onCreate and
// onEnable and queues the start; RunStarts later runs onStart and hooks it into the stages. After
// a disable and re-enable, onEnable runs again and the component is hooked at once, without a
// second onStart. Each flag is set before its hook is called, so a nested call from that hook does
// not repeat the step.
void Application::SyncComponent(Component& c) {
    GameObject& object = *c.owner_;
    if (object.activeInHierarchy_ && !c.created_ && !c.pendingDestroy_) {
        c.created_ = true;
        if (auto hook = c.type_->hooks.onCreate) hook(c);
    }
    // Worked out after onCreate, since that hook may have disabled or destroyed the component.
    bool shouldLive = object.activeInHierarchy_ && c.enabled_ && !c.pendingDestroy_ && c.created_;
    if (shouldLive && !c.live_) {
        c.live_ = true;
        if (auto hook = c.type_->hooks.onEnable) hook(c);
        // onEnable may have switched the component off again; then it must be neither hooked nor
        // queued.
        if (c.live_) {
            if (c.started_)
                Hook(c);
            else
                QueueStart(c);
        }
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        // Unhooked before onDisable runs, so a stage walk in progress will not call this component
        // again.
        Unhook(c);
        if (auto hook = c.type_->hooks.onDisable) hook(c);
    }
}

void Application::QueueStart(Component& c) {
    // A component disabled and enabled again before its start keeps its one place in the queue.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(Handle<Component>(&c));
}

void Application::RunStarts() {
    // Components made by an OnStart start in the same stage: it is their first frame too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared before the checks below: a component skipped because it is not live can then be
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (!c->live_ || c->started_ || c->pendingDestroy_) continue;
        c->started_ = true;
        if (auto hook = c->type_->hooks.onStart) hook(*c);
        // onStart may have disabled the component. If it disabled and re-enabled it, SyncComponent
        // has hooked it already and this call does nothing.
        if (c->live_) Hook(*c);
    }
    startQueue_.clear();
}

void Application::Hook(Component& c) {
    if (c.hooked_) return;
    c.hooked_ = true;
    const ComponentHooks& h = c.type_->hooks;
    if (h.onFixedUpdate) fixedUpdates_.Add(c, h.onFixedUpdate);
    if (h.onUpdate) updates_.Add(c, h.onUpdate);
    if (h.onLateUpdate) lateUpdates_.Add(c, h.onLateUpdate);
    if (h.onGui) guis_.Add(c, h.onGui);
}

void Application::Unhook(Component& c) {
    if (!c.hooked_) return;
    c.hooked_ = false;
    const ComponentHooks& h = c.type_->hooks;
    if (h.onFixedUpdate) fixedUpdates_.Remove(c);
    if (h.onUpdate) updates_.Remove(c);
    if (h.onLateUpdate) lateUpdates_.Remove(c);
    if (h.onGui) guis_.Remove(c);
}

void Application::HookList::Add(Component& c, void (*fn)(Component&)) {
    HookEntry entry{c.serial_, &c, fn};
    // Inserting now could move the entries that Run is walking, so the newcomer waits for Tidy and
    // is first called in a later run.
    if (walking > 0) {
        pending.push_back(entry);
        return;
    }
    // Entries stay sorted by serial, which sets the call order and lets Remove search by halves.
    // With serials 3, 7 and 9, a 12 is simply appended, while a re-enabled 5 goes between 3 and 7.
    if (entries.empty() || entries.back().serial < entry.serial) {
        entries.push_back(entry);
        return;
    }
    auto at = std::lower_bound(entries.begin(), entries.end(), entry.serial,
                               [](const HookEntry& e, uint64_t s) { return e.serial < s; });
    entries.insert(at, entry);
}

void Application::HookList::Remove(Component& c) {
    auto at = std::lower_bound(entries.begin(), entries.end(), c.serial_,
                               [](const HookEntry& e, uint64_t s) { return e.serial < s; });
    if (at != entries.end() && at->component == &c) {
        // The entry is blanked, not erased, so indices hold during a walk. It keeps its serial, so
        // the list stays sorted for further searches.
        at->component = nullptr;
        holes = true;
    }
    // A component hooked and unhooked within the same walk is found only here.
    for (auto& p : pending)
        if (p.component == &c) p.component = nullptr;
    if (walking == 0) Tidy();
}

void Application::HookList::Run() {
    // A count, not a flag, so a nested Run leaves the tidying to the outermost one.
    ++walking;
    // Entries hooked during the walk wait in `pending`; removed ones become holes.
    for (std::size_t i = 0, n = entries.size(); i < n; ++i) {
        const HookEntry& e = entries[i];
        if (e.component) e.fn(*e.component);
    }
    --walking;
    if (walking == 0) Tidy();
}

void Application::HookList::Tidy() {
    // Holes go before pending entries are merged, so a component removed and added again during
    // one walk ends up with a single entry.
    if (holes) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const HookEntry& e) { return !e.component; }),
            entries.end());
        holes = false;
    }
    if (pending.empty()) return;
    bool sorted = true;
    for (const HookEntry& p : pending) {
        if (!p.component) continue;
        // Sorting is needed only if a newcomer belongs earlier. Entries 3, 8 with pending 5, 9
        // become 3, 8, 5, 9; the 8 before the 5 triggers the sort, giving 3, 5, 8, 9.
        if (!entries.empty() && entries.back().serial > p.serial) sorted = false;
        entries.push_back(p);
    }
    pending.clear();
    if (!sorted)
        std::sort(entries.begin(), entries.end(),
                  [](const HookEntry& a, const HookEntry& b) { return a.serial < b.serial; });
}

// ---------------------------------------------------------------------------------------------------
// Destruction

void Application::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // Stores the due time and the id, not the pointer, as the object may be gone by then. At
        // game time 10, a delay of 2.5 falls due at 12.5. A zero or negative delay marks the
        // object at once.
        delayedDestroys_.push_back({time_.GameTime() + delay, object->id()});
        return;
    }
    MarkForDestruction(*object);
}

void Application::Destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) {
        delayedDestroys_.push_back({time_.GameTime() + delay, component->id()});
        return;
    }
    if (component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    destroyComponents_.push_back(Handle<Component>(component));
}

void Application::MarkForDestruction(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyObjects_.push_back(Handle<GameObject>(&object));
}

// Skips the queue: hooks run and the memory is freed before this returns, so the caller's pointer
// is dead afterwards. A request already queued for the object then resolves to null.
void Application::DestroyImmediate(GameObject* object) {
    if (object) DestroyTree(*object);
}

void Application::DestroyPending() {
    // Hooks run by destruction may ask for more destruction: keep going until none is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out so that hooks can queue more without changing the list being
        // walked. Handles are resolved one by one, since an earlier destruction may have taken a
        // later entry with it.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : components)
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.Get()) DestroyTree(*o);
    }
}

void Application::DestroyComponentNow(Component& c) {
    // Set before any hook runs, so that a SyncComponent call from within a hook cannot bring the
    // component back to life.
    c.pendingDestroy_ = true;
    StopSequencesOf(nullptr, &c);
    CancelCalls(c, nullptr);
    if (c.live_) {
        c.live_ = false;
        Unhook(c);
        if (auto hook = c.type_->hooks.onDisable) hook(c);
    }
    // A component whose object was never active had no onCreate, so it gets no onDestroy either.
    if (c.created_)
        if (auto hook = c.type_->hooks.onDestroy) hook(c);
    index_.RemoveComponent(c);
    Unregister(c);
    auto& list = c.owner_->components_;
    // Looked up only now, because the hooks may have shifted the list. Erasing frees the
    // component, so c must not be used after it.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Works in three passes over the collected tree: disable everything, run onDestroy everywhere,
// then free. An onDestroy hook therefore finds the collected objects still allocated but already
// inactive, unless a hook destroyed one itself.
void Application::DestroyTree(GameObject& root) {
    if (!root.id()) return;  // already being destroyed further up the stack
    // Collect first: OnDisable / OnDestroy may reshape the hierarchy.
    std::vector<Handle<GameObject>> tree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        tree.push_back(Handle<GameObject>(&o));
        for (Transform* child : o.transform_.children_) self(self, child->gameObject());
    };
    collect(collect, root);
    for (auto& h : tree) {
        GameObject* o = h.Get();
        if (!o) continue;
        o->pendingDestroy_ = true;
        o->activeInHierarchy_ = false;
        StopSequencesOf(o, nullptr);
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.pendingDestroy_ = true;
            if (c.live_) {
                c.live_ = false;
                Unhook(c);
                if (auto hook = c.type_->hooks.onDisable) hook(c);
            }
        }
    }
    for (auto& h : tree) {
        GameObject* o = h.Get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            CancelCalls(c, nullptr);
            if (c.created_)
                if (auto hook = c.type_->hooks.onDestroy) hook(c);
        }
    }
    // Free leaves first so every parent pointer stays valid while its children go.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = it->Get();
        if (!o) continue;
        for (auto& c : o->components_) {
            index_.RemoveComponent(*c);
            Unregister(*c);
        }
        index_.RemoveObject(*o);
        if (o->transform_.parent_) {
            o->transform_.Detach();
        } else {
            auto r = std::find(roots_.begin(), roots_.end(), o);
            if (r != roots_.end()) roots_.erase(r);
        }
        Unregister(*o);
        // Removal by swapping with the last element, which does not keep the order of objects_.
        // With five objects and index 1 removed, the one at 4 moves to 1 and its poolIndex_ must
        // follow. pop_back then frees the object along with its components.
        std::size_t index = o->poolIndex_;
        std::swap(objects_[index], objects_.back());
        objects_[index]->poolIndex_ = index;
        objects_.pop_back();
    }
}

void Application::DestroySceneObjects() {
    // Collected first because DestroyTree edits roots_, and as handles because one root's hooks
    // may destroy another. Only the root's own flags count; its children go or stay with it.
    std::vector<Handle<GameObject>> doomed;
    for (GameObject* root : roots_)
        if (!root->dormant_ && !root->survivesSceneChange_) doomed.push_back(Handle<GameObject>(root));
    for (auto& h : doomed)
        if (GameObject* o = h.Get()) DestroyTree(*o);
}

// ---------------------------------------------------------------------------------------------------
// Subsystems, queued actions, static state

void Application::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem) {
    assert(!subsystemIndex_.count(type) && "subsystem already present");
    Subsystem* added = subsystem.get();
    subsystemIndex_[type] = added;
    subsystems_.push_back(std::move(subsystem));
    // Inserting at the upper bound keeps subsystems of equal order in the sequence they were
    // added. subsystems_ itself stays in order of addition, which the destructor walks backwards.
    auto place =
        std::upper_bound(stageOrder_.begin(), stageOrder_.end(), added->order(),
                         [](SubsystemOrder order, const Subsystem* s) { return order < s->order(); });
    stageOrder_.insert(place, added);
}

// Runs right after the OnInput stage of an UpdateFrame. An action queued from OnInput therefore
// still runs in the same frame; one queued later, or by another action, waits for the next.
void Application::RunNextFrame(std::function<void()> action) {
    nextFrameActions_.push_back(std::move(action));
}

namespace detail {
// Indices are handed out once per process and outlive any application, while the values live in
// the application's statics_. A new application finds its slots empty, so AppStatic makes fresh
// values.
std::size_t NextAppStaticIndex() {
    static std::size_t next = 0;
    return next++;
}
AppStaticSlot* FindAppStatic(std::size_t index) {
    auto& statics = Application::Current().statics_;
    return index < statics.size() ? statics[index].get() : nullptr;
}
AppStaticSlot* StoreAppStatic(std::size_t index, std::unique_ptr<AppStaticSlot> slot) {
    auto& statics = Application::Current().statics_;
    // Skipped places stay null, which FindAppStatic reports as not yet made: storing index 7 in a
    // list of 3 leaves 3 to 6 empty. Values sit behind their own pointers, so references to them
    // survive this growth.
    if (statics.size() <= index) statics.resize(index + 1);
    statics[index] = std::move(slot);
    return statics[index].get();
}
}  // namespace detail

}  // namespace ls
