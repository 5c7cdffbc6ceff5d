#pragma once
// The scenario commands that play as a person, through SDL's event queue and so the window's own code
// path (SdlInput, the UI's hit tests), headless or in the window:
//
//   drag FROM TO [SPEED]         the left button pressed at FROM, moved to TO at SPEED (800) pixels a
//                                second, let go
//   tap AT [SECONDS]             a click of the left button at AT, held SECONDS (0.1)
//   right-click [AT [SECONDS]]   the same with the right button, at the middle of the view by default
//   wheel NOTCHES [AT]           the wheel turned by whole notches (forward positive), one each 50 ms
//   pinch FROM TO [SPEED]        two fingers about the middle of the view, FROM pixels apart, spread or
//                                pinched to TO at SPEED (600) pixels a second, lifted
//   key-down KEY, key-up KEY     a key pressed or let go (by name or number, as `press` takes them)
//   hold-key KEY SECONDS         a key held that long
//   aim PATH [SECONDS]           aims at PATH as a person does (app/scenario/person_aim.h), for at most
//                                SECONDS (20)
//   aim-nearest TAG PLACE [PART] [SECONDS]
//                                the same at the live object tagged TAG in sight nearest to PLACE (or its
//                                part PART), the one a person's eye picks out of a crowd, watching for one
//                                to show first when none is in sight, and for another when that one goes
//                                (taken, or shot by someone else) before the crosshair is on him
//
// A point (FROM, TO, AT) is `x,y`, pixels of the view from its top left, or the path of a UI object,
// whose middle it is.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/person_hand.h"

namespace longshot {

class PersonCommands {
  public:
    using Words = std::vector<std::string>;

    explicit PersonCommands(PersonHand::StepFrame step) : hand(std::move(step)) {}

    // Each plays its command from the words after the verb; "" when it went as asked, else what went
    // wrong.
    std::string Drag(const Words& a);
    /// tap (the left button) and right-click.
    std::string Click(int button, const Words& a);
    std::string Wheel(const Words& a);
    std::string Pinch(const Words& a);
    /// key-down and key-up.
    std::string Key(const Words& a, bool down);
    std::string HoldKey(const Words& a);
    std::string Aim(const Words& a);
    std::string AimNearest(const Words& a);

  private:
    PersonHand hand;
};

}  // namespace longshot
