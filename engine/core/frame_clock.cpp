#include "engine/core/frame_clock.h"

#include <algorithm>

namespace ls {

namespace {
// Frame lengths and scales are floats summed in doubles: a frame of exactly n steps must not lose one
// to rounding. A nanosecond is far below any step.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void FrameClock::BeginFrame(double rawSeconds) {
    // The last frame's scaled time is fixed at the scale it ended with.
    frameStart_ += stepsScaled_ + unspent_ * timeScale;
    const double capped = std::min(rawSeconds, static_cast<double>(maximumDeltaTime));
    stepsScaled_ = 0;
    unspent_ = capped;
    unscaledDeltaTime_ = static_cast<float>(capped);
    unscaledTime_ += capped;
    realTime_ += rawSeconds;
    ++frameCount_;
}

bool FrameClock::BeginStep() {
    const double step = fixedDeltaTime;
    if (step <= 0) return false;
    const double need = fixedTime_ + step - (frameStart_ + stepsScaled_);
    if (need > kStepTolerance) {
        // Time still to flow before the step is due, at the scale of this moment.
        if (timeScale <= 0 || unspent_ * timeScale < need - kStepTolerance) return false;
        unspent_ = std::max(unspent_ - need / timeScale, 0.0);
        stepsScaled_ += need;
    }
    fixedTime_ += step;
    inFixedStep_ = true;
    return true;
}

void FrameClock::EndStep() { inFixedStep_ = false; }

float FrameClock::DeltaTime() const {
    return inFixedStep_ ? fixedDeltaTime : static_cast<float>(stepsScaled_ + unspent_ * timeScale);
}

double FrameClock::GameTime() const {
    return inFixedStep_ ? fixedTime_ : frameStart_ + stepsScaled_ + unspent_ * timeScale;
}

float FrameClock::StepFraction() const {
    if (fixedDeltaTime <= 0) return 1;
    const double now = frameStart_ + stepsScaled_ + unspent_ * timeScale;
    return static_cast<float>(std::clamp((now - fixedTime_) / fixedDeltaTime, 0.0, 1.0));
}

}  // namespace ls
