#pragma once
// Blanks the tip label on its own object whenever it is shown.

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class Tips : public ls::Component {
  public:
    void OnEnable();

  private:
    ls::Handle<ls::Text> text;
};

}  // namespace game
