#pragma once
// A facility's per-application service (physics world, audio device, UI events, scene loader). The
// frame calls each stage hook of every subsystem in creation order.

namespace ls {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Input and UI events, before OnStart of new components.
    virtual void OnInput() {}
    /// One physics step of `dt` seconds, after every component's OnFixedUpdate: simulate, then report
    /// triggers and collisions.
    virtual void OnPhysicsStep(float dt) { (void)dt; }
    /// Advances scene loading, after OnLateUpdate.
    virtual void OnSceneLoadStep() {}
    /// Draws the frame, before OnGui.
    virtual void OnRender() {}
    /// After OnGui: draws the GUI and shows the frame.
    virtual void OnPresent() {}
};

}  // namespace ls
