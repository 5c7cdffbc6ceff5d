#pragma once
// Keeps the frame loop at the target frame rate by sleeping out the rest of each frame.

namespace ls {

/// Schedules frame starts 1 / rate seconds apart. Frames that run late are not caught up in a burst: a
/// frame that starts more than one period behind its slot restarts the schedule from now.
class FramePacer {
  public:
    /// Frames a second; 0 or less turns pacing off (frames start at once).
    void SetTargetFrameRate(int framesPerSecond);
    /// Frames a second aimed at; 0 or less when unpaced.
    int targetFrameRate() const { return rate; }

    /// Given the time now in seconds (any steady clock), returns how long to sleep before the next frame
    /// starts and books that start. The first call starts at once.
    double Plan(double now);
    /// Plan with the system's steady clock, then sleeps that long.
    void WaitForNextFrame();

  private:
    int rate = 60;
    double lastStart = 0;
    bool started = false;
};

}  // namespace ls
