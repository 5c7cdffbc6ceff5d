#pragma once
// What the game asks of the device it runs on: the screen, keeping it awake, vibration, quitting,
// outside links and the graphics quality level. The back key is a key of the input layer
// (InputSystem::backKeyDown()).

#include <array>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/subsystem.h"
#include "engine/platform/links.h"

namespace ls {

/// Number of graphics quality levels; levels run from 0 (lowest) to kQualityLevelCount - 1.
inline constexpr int kQualityLevelCount = 6;

/// Names of the quality levels, by level.
inline constexpr std::array<std::string_view, kQualityLevelCount> kQualityLevelNames = {
    "Very Low", "Low", "Medium", "High", "Very High", "Ultra"};

/// Screen sleep timeout: keep the screen on while the game runs.
inline constexpr int kSleepTimeoutNeverSleep = -1;
/// Screen sleep timeout: follow the device's own setting (the default).
inline constexpr int kSleepTimeoutSystemSetting = -2;

/// The device as the game sees it, one per application:
/// `Application::Current().GetSubsystem<Platform>()`.
class Platform final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Platform; }
    /// Screen width in pixels (1280 until the window reports its size).
    int screenWidth() const { return screenWidth_; }
    /// Screen height in pixels (720 until the window reports its size).
    int screenHeight() const { return screenHeight_; }
    /// Set by the window when it opens or is resized; sizes below 1 pixel are raised to 1 so that
    /// layouts never divide by zero.
    void SetScreenSize(int width, int height);

    /// Seconds of inactivity before the screen dims, or kSleepTimeoutNeverSleep /
    /// kSleepTimeoutSystemSetting. The window reads it.
    int sleepTimeout() const { return sleepTimeout_; }
    /// Sets the sleep timeout (see sleepTimeout()).
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    /// Makes the device vibrate once. The desktop has no motor: the request is only counted.
    void Vibrate() { ++vibrationCount_; }
    /// Vibrations asked for since the application started.
    int vibrationCount() const { return vibrationCount_; }

    /// Asks the application to quit at the end of the frame; the application loop reads the flag.
    void RequestQuit() { quitRequested_ = true; }
    /// True once RequestQuit() was called.
    bool quitRequested() const { return quitRequested_; }

    /// Opens `address` in the browser or store through the installed opener. Addresses refused by
    /// LinkRefusal() and every address when no opener is installed are not opened, with one log line
    /// each. Returns true when the address was handed to the opener and it accepted it.
    bool OpenLink(std::string_view address);
    /// Installs what opens links: OpenWithDesktop() in the windowed game, a recording function in
    /// tests. An empty opener (the default) opens nothing.
    void SetLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }

    /// The current graphics quality level, 0 to kQualityLevelCount - 1 (0 at start).
    int qualityLevel() const { return qualityLevel_; }
    /// Sets the quality level, clamped to the valid range; raises qualityLevelChanged when the level
    /// changes.
    void SetQualityLevel(int level);
    /// Raised with the new level when the quality level changes; the renderer applies it.
    Event<int> qualityLevelChanged;

  private:
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    int sleepTimeout_ = kSleepTimeoutSystemSetting;
    int vibrationCount_ = 0;
    bool quitRequested_ = false;
    LinkOpener linkOpener_;
    int qualityLevel_ = 0;
};

}  // namespace ls
