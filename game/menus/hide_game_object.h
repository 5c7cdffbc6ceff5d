#pragma once
// A button's way to hide the panel it sits on.

#include "engine/core/component.h"

namespace game {

class HideGameObject : public ls::Component {
  public:
    void Describe(ls::Schema& s);
    void HideThis();
};

}  // namespace game
