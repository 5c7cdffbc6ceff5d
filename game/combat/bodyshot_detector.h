#pragma once
// A marker on shootable bodies; it does nothing.

#include "engine/core/component.h"

namespace game {

class BodyshotDetector : public ls::Component {
  public:
    void Describe(ls::Schema&) {}
};

}  // namespace game
