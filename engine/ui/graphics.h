#pragma once
// What the UI draws: text labels and images. The UI never draws them itself; the renderer reads them
// through UiSystem::CollectDrawList.

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/math/types.h"
#include "engine/ui/ui_types.h"

namespace ls {

/// The common part of everything drawn in a canvas: a colour and whether pointers hit it. Drawn in its
/// object's RectTransform, in hierarchy order, later ones on top, while it is enabled and its object is
/// active in the hierarchy.
class Graphic : public Component {
  public:
    /// Multiplies the sprite or the text; alpha 0 is invisible but still hit by pointers.
    Color color;
    /// Pointer presses on the rectangle land here (and go to the nearest button, slider, toggle or input
    /// at or above this object), hiding whatever lies below.
    bool raycastTarget = true;

    /// `color` times the tint a button or other widget lays over it for its state (pressed, not
    /// interactable), channel by channel: what is drawn.
    Color drawColor() const;

  protected:
    Graphic() = default;
    void DescribeGraphic(Schema& s);

  private:
    friend class Selectable;
    Color tint_;
};

/// A text label.
class Text : public Graphic {
  public:
    /// Fields "text", "fontSize", "color", "alignment", "wrap", "bold", "shrinkToFit", "raycastTarget";
    /// operation "SetText" (string).
    void Describe(Schema& s);

    /// UTF-8.
    std::string text;
    /// Em size in reference pixels (the draw list gives it in screen pixels).
    float fontSize = 14.0f;
    /// Where the lines sit in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at spaces to fit the rectangle's width.
    bool wrap = true;
    /// The bold face of the UI font.
    bool bold = false;
    /// Drawn smaller (down to half of fontSize) where at fontSize it would run out of its rectangle,
    /// as a button's label on a narrow screen would.
    bool shrinkToFit = true;

    /// Replaces the text (for event bindings; code may assign `text` directly).
    void SetText(std::string value) { text = std::move(value); }
};

/// How much of an image shows.
enum class ImageFillMethod {
    /// The whole image.
    None,
    /// A part of the width, from the left (origin 0) or the right (origin 1).
    Horizontal,
    /// A part of the height, from the bottom (origin 0) or the top (origin 1).
    Vertical,
    /// A sector swept around the centre, starting from the bottom (origin 0), right (1), top (2) or left (3).
    Radial360,
};

inline std::span<const EnumName<ImageFillMethod>> EnumNames(ImageFillMethod) {
    static constexpr EnumName<ImageFillMethod> names[] = {{"None", ImageFillMethod::None},
                                                          {"Horizontal", ImageFillMethod::Horizontal},
                                                          {"Vertical", ImageFillMethod::Vertical},
                                                          {"Radial360", ImageFillMethod::Radial360}};
    return names;
}

/// An image: a sprite, or a plain rectangle of its colour when it has none. Registered as "Image".
class UiImage : public Graphic {
  public:
    /// Fields "sprite", "color", "fillMethod", "fillOrigin", "fillClockwise", "fillAmount",
    /// "raycastTarget"; operation "SetFillAmount" (float).
    void Describe(Schema& s);
    /// Brings an authored fill amount into 0..1.
    void OnCreate();

    /// The picture's name: a path under content/ without extension ("ui/level_button"); empty for a
    /// plain rectangle of `color`.
    std::string sprite;
    /// None draws the whole image; the others draw the part fillAmount says.
    ImageFillMethod fillMethod = ImageFillMethod::None;
    /// Where the fill starts; see ImageFillMethod.
    int32_t fillOrigin = 0;
    /// Radial only: the sector grows clockwise on screen.
    bool fillClockwise = true;

    /// The part shown when filled, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; NaN is ignored.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace ls
