/*
 * Free functions that forward to the FrameClock of the running application, so one must be current
 * when they are called. Nothing is cached here: setters write straight into the clock and the
 * matching getters read it back.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace ls::Time {

namespace {
FrameClock& Now() { return Application::Current().time(); }
}  // namespace

float DeltaTime() { return Now().DeltaTime(); }
float UnscaledDeltaTime() { return Now().unscaledDeltaTime(); }
float GameTime() { return static_cast<float>(Now().GameTime()); }
float FixedTime() { return static_cast<float>(Now().FixedTime()); }
float StepFraction() { return Now().StepFraction(); }
float UnscaledTime() { return static_cast<float>(Now().unscaledTime()); }
float RealTime() { return static_cast<float>(Now().realTime()); }
float TimeScale() { return Now().timeScale; }
void SetTimeScale(float scale) { Now().timeScale = std::max(scale, 0.0f); }
float FixedDeltaTime() { return Now().fixedDeltaTime; }
// A bad step is refused rather than clamped, so the one in use stays. SetTimeScale and
// SetMaximumDeltaTime clamp instead: -1 becomes 0 and 0.001.
void SetFixedDeltaTime(float seconds) {
    if (seconds <= 0) {
        Log("physics step of {} s refused: it must be above 0", seconds);
        return;
    }
    Now().fixedDeltaTime = seconds;
}
int TargetFrameRate() { return Now().targetFrameRate; }
void SetTargetFrameRate(int fps) { Now().targetFrameRate = fps; }
float MaximumDeltaTime() { return Now().maximumDeltaTime; }
void SetMaximumDeltaTime(float seconds) { Now().maximumDeltaTime = std::max(seconds, 0.001f); }
long FrameCount() { return Now().frameCount(); }
bool InFixedStep() { return Now().inFixedStep(); }

}  // namespace ls::Time
