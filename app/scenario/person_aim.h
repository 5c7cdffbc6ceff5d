#pragma once
// The scenario command `aim PATH [SECONDS]`: aims at an object as a person does, with the hand alone. The
// person sees where the object shows on the screen (its place through the view's camera, as the eye sees
// it) and where the crosshair is (the middle of the view), drags over the view towards it at no more
// than 1,500 pixels a second, and waits a quarter of a second to see where the drag took the view before
// the next one. What a drag does to the view is learnt from the drags themselves, as a person learns
// it, so the aim never reads the look's sensitivity or turns the look axes. Close to the object the
// person holds the breath (Left Shift) to steady the sway; it stays held when the aim ends, for the shot,
// until the scenario lets go (`key-up LeftShift`). A moving object is followed (each drag goes where it
// will be when the person looks again) and led by the moment from the press of FIRE to the shot; the
// aim ends when the crosshair will be on it then, near its middle, with nothing before it.

#include <string>

namespace ls {
class GameObject;
}

namespace longshot {

class PersonHand;

/// Drags until the crosshair rests on a solid collider of `target` (or one below it), and returns "";
/// after `seconds` of real time without getting there, says how far off the crosshair was, in pixels.
std::string AimAsPerson(ls::GameObject& target, float seconds, PersonHand& hand);

}  // namespace longshot
