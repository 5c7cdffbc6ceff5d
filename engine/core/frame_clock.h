#pragma once
// The application's clocks and the fixed-step clock of physics, read through engine/core/time.h.
//
// A frame lasts a number of unscaled seconds, known when it begins. Its scaled time is not fixed then:
// it flows at the time scale in force at each moment of the frame. The physics steps turn the frame's
// unscaled seconds into scaled time one step at a time, each at the scale of that moment; whatever the
// steps have not used counts at the current scale. So a scale set in an input handler, a button click,
// an OnStart or a collision callback governs the rest of the frame: the steps still to come, the scaled
// frame time that later hooks read, delayed calls and sequences.
//
//   clock.BeginFrame(rawSeconds);
//   while (clock.BeginStep()) { ...OnFixedUpdate, simulate...; clock.EndStep(); }
//   ... clock.DeltaTime(), clock.GameTime() ...
//
// The frame's scaled time is fixed when the next frame begins; until then DeltaTime() and GameTime()
// follow the current scale.

namespace ls {

class FrameClock {
  public:
    /// Starts a frame of `rawSeconds` real seconds (capped by maximumDeltaTime for the game's clocks).
    void BeginFrame(double rawSeconds);
    /// When one more physics step is due in this frame at the current scale, consumes the frame time it
    /// needs, enters the step (GameTime() reads the step's own time) and returns true.
    bool BeginStep();
    /// Leaves the step entered by BeginStep.
    void EndStep();

    /// Scaled seconds of this frame so far at the current scale; the step inside a physics step.
    float DeltaTime() const;
    /// Scaled seconds since the start: the end of this frame at the current scale, or inside a physics
    /// step the time that step brings the world to.
    double GameTime() const;
    /// Scaled time of the physics step being run, or of the last one taken (0 before the first).
    double FixedTime() const { return fixedTime_; }
    /// How far game time has moved past the last physics step, in steps: 0 right after a step, near 1
    /// just before the next one. What the renderer blends the last two steps' poses by.
    float StepFraction() const;
    /// True while a physics step runs.
    bool inFixedStep() const { return inFixedStep_; }

    /// Seconds of this frame whatever the scale, capped by maximumDeltaTime.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Unscaled seconds since the start, frame by frame.
    double unscaledTime() const { return unscaledTime_; }
    /// Real seconds since the start (uncapped).
    double realTime() const { return realTime_; }
    /// Frames begun since the start.
    long frameCount() const { return frameCount_; }

    /// Global time scale, >= 0 (negative values become 0). Takes effect at once.
    float timeScale = 1;
    /// Scaled seconds per physics step.
    float fixedDeltaTime = 0.02f;
    /// The longest a frame may count for, seconds.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Frames per second aimed at; headless frames last exactly 1 / this.
    int targetFrameRate = 60;

  private:
    double frameStart_ = 0;   // scaled time when this frame began
    double stepsScaled_ = 0;  // scaled time of this frame fixed by the steps taken so far
    double unspent_ = 0;      // unscaled seconds of this frame not yet turned into steps
    double fixedTime_ = 0;    // time of the last step
    double unscaledTime_ = 0;
    double realTime_ = 0;
    float unscaledDeltaTime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace ls
