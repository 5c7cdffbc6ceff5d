#pragma once
// Time as the game sees it, read from the running application.
//
// Scaled time follows the global time scale (0 freezes it); unscaled and real time do not. A change of
// the time scale takes effect at once, within the frame: the physics steps still to run, the scaled
// frame time that later hooks read, delayed calls and sequences all follow the new scale (see
// engine/core/frame_clock.h).
//
// Physics steps consume scaled time in steps of FixedDeltaTime(). Inside a physics step (OnFixedUpdate,
// trigger and collision hooks) the clock is the step's own: DeltaTime() is the step and GameTime() is
// FixedTime(), the time that step brings the world to. Outside the steps GameTime() is the end of the
// current frame at the current scale, which is never earlier than the last step's time.

namespace ls::Time {

/// Scaled seconds of this frame at the current scale (the physics step inside a physics step).
float DeltaTime();
/// Seconds of this frame regardless of the time scale, capped by MaximumDeltaTime().
float UnscaledDeltaTime();
/// Scaled seconds since the application started (inside a physics step, the step's own time).
float GameTime();
/// Scaled time of the physics step being run, or of the last one taken: FixedDeltaTime() × steps.
float FixedTime();
/// How far game time has moved past the last physics step, as a fraction of a step in [0, 1]. Poses of
/// simulated bodies are drawn this far from the previous step's pose towards the last step's.
float StepFraction();
/// Unscaled seconds since the application started, frame by frame.
float UnscaledTime();
/// Real seconds since the application started (the frame clock, uncapped).
float RealTime();
/// Global time scale, >= 0. 1 is normal speed. Takes effect at once, within the frame.
float TimeScale();
/// Sets the time scale; negative values become 0.
void SetTimeScale(float scale);
/// Seconds of scaled time per physics step (0.02 by default).
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
/// Frames per second the loop aims at; headless frames are exactly 1 / this long. 60 by default.
int TargetFrameRate();
void SetTargetFrameRate(int fps);
/// The longest a single frame may count for, in seconds (1/3 by default).
float MaximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
/// Frames started since the application started.
long FrameCount();
/// True while a physics step runs.
bool InFixedStep();

}  // namespace ls::Time
