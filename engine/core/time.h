#pragma once
// Time as the game sees it, read from the running application.
//
// Scaled time follows the global time scale (0 freezes it); unscaled and real time do not. Physics
// steps consume scaled time in steps of FixedDeltaTime(); inside OnFixedUpdate, DeltaTime() is that step.

namespace ls::Time {

/// Scaled seconds of this frame (the physics step inside a physics step).
float DeltaTime();
/// Seconds of this frame regardless of the time scale, capped by MaximumDeltaTime().
float UnscaledDeltaTime();
/// Scaled seconds since the application started.
float GameTime();
/// Unscaled seconds since the application started, frame by frame.
float UnscaledTime();
/// Real seconds since the application started (the frame clock, uncapped).
float RealTime();
/// Global time scale, >= 0. 1 is normal speed.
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
/// True while physics steps run.
bool InFixedStep();

}  // namespace ls::Time
