#pragma once
// A facility's per-application service (physics world, audio device, UI events, scene loader). Within
// each frame stage the subsystems run in the engine's fixed order below, whatever order a run or a test
// made them in.

namespace ls {

/// The place of each facility's subsystem within every frame stage: lower runs first. One table for
/// the game, the tools and the tests.
enum class SubsystemOrder : int {
    /// Screen size, quality level, the back key.
    Platform = 0,
    /// Latches the input gathered since the last frame, before anything reads it.
    Input = 10,
    /// Pointer events and clicks; their handlers see this frame's input.
    Ui = 20,
    /// Steps the simulation; in the render stage, hands the renderer the poses to draw bodies at.
    Physics = 30,
    /// Shares the window's size (input stage); draws the cameras after the physics poses are in
    /// (render stage); draws the UI and shows the frame (present stage).
    Render = 40,
    /// Loaded content.
    Assets = 50,
    /// The stored profile.
    Profile = 60,
    /// Ad and analytics deliveries, after the UI's clicks.
    Services = 70,
    /// Places the listener and the sources where the frame left their objects.
    Audio = 80,
    /// Scene loading, after every other subsystem of the scene-load stage.
    Scenes = 90,
};

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    /// Where this subsystem runs within each stage (see SubsystemOrder).
    virtual SubsystemOrder order() const = 0;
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
