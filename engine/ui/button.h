#pragma once
// A button: a press and release on it is a click.

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"

namespace ls {

/// Clicked when the player presses and releases on it, or a scenario clicks it. Clicks are ignored while
/// it is not interactable.
class Button : public Selectable {
  public:
    /// Selectable's fields and "onClick".
    void Describe(Schema& s);

    /// Authored bindings, called on every click before `clicked`.
    EventList onClick;
    /// For code: raised on every click after the authored bindings.
    Event<> clicked;

  private:
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace ls
