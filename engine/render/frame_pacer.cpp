#include "engine/render/frame_pacer.h"

#include <chrono>
#include <thread>

namespace ls {

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    rate = framesPerSecond;
    started = false;
}

double FramePacer::Plan(double now) {
    if (rate <= 0 || !started) {
        started = true;
        lastStart = now;
        return 0;
    }
    const double period = 1.0 / rate;
    const double slot = lastStart + period;
    if (now < slot) {
        lastStart = slot;
        return slot - now;
    }
    // Late: keep the cadence when the delay is under a period, otherwise start over from now.
    lastStart = now - slot > period ? now : slot;
    return 0;
}

void FramePacer::WaitForNextFrame() {
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    const double wait = Plan(now);
    if (wait <= 0) return;
    const auto deadline = Clock::now() + std::chrono::duration<double>(wait);
    // Sleep most of the way and yield the last millisecond, because sleeps overshoot by about that much.
    if (wait > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.001));
    while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace ls
