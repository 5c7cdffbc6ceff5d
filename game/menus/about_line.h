#pragma once
// The settings screen's About line: writes the game's name, version and licence into the label on its
// own object when the object is created, so the screen always shows the version of the running build.

#include <string>

#include "engine/core/component.h"

namespace game {

class AboutLine : public ls::Component {
  public:
    void OnCreate();

    /// "Longshot 0.1.0 - MIT licence": what the label reads.
    static std::string Line();
};

}  // namespace game
