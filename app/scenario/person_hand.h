#pragma once
// A person's hand on the game, for scenarios: mouse drags, clicks and the wheel, two fingers, and keys,
// put on SDL's event queue so that they reach the game as the window's own events do (SdlInput, the
// UI's hit tests), headless or in the window. Each motion takes frames at a person's pace: the hand
// moves a little every frame, at the speed it is given, in real time.
//
// Points are pixels of the view from its top left, as a screenshot shows them (and as SDL and X count
// window units: one pixel a unit on the desktop).

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <functional>
#include <string>

#include "engine/math/types.h"

namespace longshot {

class PersonHand {
  public:
    /// Runs one frame; returns "" or what went wrong (the window was closed).
    using StepFrame = std::function<std::string()>;

    /// How long a click or tap holds the button when no time is given, seconds.
    static constexpr float kClickSeconds = 0.1f;
    /// Real seconds between two notches of the wheel.
    static constexpr float kNotchSeconds = 0.05f;

    explicit PersonHand(StepFrame step) : step(std::move(step)) {}
    /// Closes SDL's event queue if the hand opened it.
    ~PersonHand();
    PersonHand(const PersonHand&) = delete;
    PersonHand& operator=(const PersonHand&) = delete;

    /// The middle of the view (where the crosshair is), pixels from the top left.
    static ls::Vec2 ViewCentre();

    /// Presses the left button at `from`, moves to `to` at `speed` pixels a second and lets go there.
    std::string Drag(ls::Vec2 from, ls::Vec2 to, float speed);
    /// Presses `button` (SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT) at `at`, holds it `seconds` and lets go.
    std::string Click(int button, ls::Vec2 at, float seconds);
    /// Turns the wheel by whole notches with the pointer at `at` (forward positive), one every
    /// kNotchSeconds.
    std::string Wheel(int notches, ls::Vec2 at);
    /// Two fingers on the view, side by side about `centre`, `fromGap` pixels apart, spread (or pinched)
    /// to `toGap` at `speed` pixels a second, then lifted.
    std::string Pinch(ls::Vec2 centre, float fromGap, float toGap, float speed);
    /// Presses or lets go of a key; holding one a time is Key(true), waiting, Key(false).
    std::string Key(SDL_Keycode key, bool down);
    /// Runs frames for `seconds` of real time, the hand still.
    std::string Rest(float seconds);

  private:
    std::string Push(const SDL_Event& event);
    std::string MoveMouse(ls::Vec2 to);
    std::string Frame() { return step(); }

    StepFrame step;
    // SDL's event queue, opened at the first event when nothing else had (a headless run).
    bool openedQueue = false;
    // The pointer's last position, in whole window units.
    int mouseX = 0;
    int mouseY = 0;
};

}  // namespace longshot
