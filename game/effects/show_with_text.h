#pragma once
// A panel that shows only while its label has something to say: the magazine count's backing stays
// away in survival, where the count is never written.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class ShowWithText : public ls::Component {
  public:
    /// The label watched; its own graphic is never switched.
    ls::Handle<ls::Text> label;

    void Describe(ls::Schema& s);
    /// Takes the graphics of this object and below, the label's aside.
    void OnStart();
    /// Shows the graphics of this object and below exactly while the label's text is not empty.
    void OnLateUpdate();

  private:
    std::vector<ls::Handle<ls::Graphic>> graphics_;
};

}  // namespace game
