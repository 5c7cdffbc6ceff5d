#pragma once
// Draws what the UI lists (canvas widgets, then the immediate-mode GUI) with the UI batch, keeping each
// text's layout from frame to frame while the text and its box stay the same.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/font.h"
#include "engine/render/ui_batch.h"
#include "engine/ui/ui_system.h"

namespace ls {

class RenderSystem;

/// Owned by the render system; draws one UiSystem's lists a frame.
class UiPainter {
  public:
    /// Draws `ui`'s canvases and then its GUI commands on `batch`, with the fonts and textures of
    /// `render`. `blinkTime` (seconds) sets the caret's blinking: shown in the first half of each second.
    void Paint(UiSystem& ui, UiBatch& batch, RenderSystem& render, float blinkTime);

  private:
    struct CachedText {
        std::string text;
        TextStyle style;
        Rect box;
        bool bold = false;
        bool fit = false;
        TextLayout layout;
        long lastFrame = 0;
    };

    const TextLayout& Layout(uint64_t key, Font& font, bool bold, bool fit, const TextStyle& style,
                             std::string_view text, const Rect& box);

    std::unordered_map<uint64_t, CachedText> texts;
    TextLayout guiLayout;
    long frame = 0;
};

}  // namespace ls
