#pragma once
// On-screen controls that feed the touch-control input layer: a button held by a finger and a pad that
// turns swipes into look axes. The game reads them through InputSystem like any other source.

#include <string>

#include "engine/input/key_code.h"
#include "engine/ui/selectable.h"

namespace ls {

/// Holds the named input button (and, when set, a key) while a pointer is down on it. Input sees the
/// change from the next frame's input stage on.
class TouchButton : public Selectable {
  public:
    /// Selectable's fields and "buttonName", "key" (a key number, 0 for none).
    void Describe(Schema& s);
    /// Lets go of a hold in progress.
    void OnDisable();

    /// The InputSystem button held ("Fire1", "Jump").
    std::string buttonName = "Fire1";
    /// A key held as well, by its number (KeyCode); 0 for none.
    int32_t key = 0;

  private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Hold(bool held);
    int Source() const;
};

/// Turns drags across it into axis deltas: horizontal movement into xAxis and vertical movement into
/// yAxis (up is positive), both as fractions of the screen's width, so that a drag turns the look as far
/// up as sideways, each times sensitivity.
class TouchPad : public Selectable {
  public:
    /// Selectable's fields and "xAxis", "yAxis", "sensitivity".
    void Describe(Schema& s);

    /// The axes fed, by name.
    std::string xAxis = "Mouse X";
    std::string yAxis = "Mouse Y";
    /// Multiplies both deltas.
    float sensitivity = 1.0f;

  private:
    void OnPointerDrag(const PointerEvent& event) override;
};

}  // namespace ls
