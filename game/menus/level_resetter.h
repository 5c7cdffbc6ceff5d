#pragma once
// Closes the story panels whenever its object (the story chooser) is shown again.

#include "engine/core/component.h"

namespace game {

class LevelSelect;

class LevelResetter : public ls::Component {
  public:
    ls::Handle<LevelSelect> levelSelection;

    void Describe(ls::Schema& s);
    void OnEnable();
};

}  // namespace game
