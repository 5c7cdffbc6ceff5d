#pragma once
// The attempt at a level as the layers under the gameplay scene's controller see it. They report what
// happened (the outcome they decided, the final shot taking the screen and giving it back, the music
// they want) as typed events, and ask the two things they need to know (whether the outcome is still
// open, the attempt's reward). The controller subscribes and answers; nothing here knows who listens.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/app_static.h"
#include "engine/core/event.h"

namespace game {

/// Why a level failed, for the HUD's message line. Unstated fails show no message and leave the HUD.
enum class FailReason : int32_t { Unstated, InnocentKilled, PolicemanKilled, VestHit, PlayerDied };

/// A level's outcome as a lower layer decides it.
struct LevelOutcome {
    enum class Kind : int32_t { Complete, Fail };
    Kind kind = Kind::Complete;
    /// Seconds before the result screen, the gameplay winding down meanwhile; none: the result at once.
    std::optional<float> delay;
    FailReason reason = FailReason::Unstated;
};

class LevelSession {
  public:
    /// Play is in progress. Kept across scene loads.
    static inline ls::AppStatic<bool> isGameRunning{false};

    /// Every decided outcome, in the order decided.
    static inline ls::AppStatic<ls::Event<const LevelOutcome&>> outcome;
    /// The rifle fired a bullet.
    static inline ls::AppStatic<ls::Event<>> shotFired;
    /// The final shot's cut scene takes the screen: the HUD, the music and the rig's views go now, the
    /// rig itself after the given seconds.
    static inline ls::AppStatic<ls::Event<float>> finalShotStarted;
    /// The impact camera is done: the HUD and the music come back.
    static inline ls::AppStatic<ls::Event<>> finalShotEnded;
    /// The rig's objects and its own view come back after the final shot, while play goes on.
    static inline ls::AppStatic<ls::Event<>> rigReturned;
    /// The background music's volume (0 to 1).
    static inline ls::AppStatic<ls::Event<float>> musicVolume;

    static void Complete(float delay);
    static void CompleteNow();
    static void Fail(float delay, FailReason reason = FailReason::Unstated);
    static void FailNow();

    /// Whether play runs with the outcome still undecided; false outside a gameplay scene.
    static bool OutcomeOpen();
    /// The cash the attempt pays; none outside a gameplay scene.
    static std::optional<int32_t> Reward();
    /// The gameplay scene's controller answers the two questions; each answer holds until replaced.
    static void Answer(std::function<bool()> outcomeOpen, std::function<std::optional<int32_t>()> reward);

  private:
    static inline ls::AppStatic<std::function<bool()>> outcomeOpen_;
    static inline ls::AppStatic<std::function<std::optional<int32_t>()>> reward_;
};

}  // namespace game
