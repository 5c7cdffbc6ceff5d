#pragma once
// The 2D batch that the UI and the immediate-mode GUI draw with: rectangles with a colour and an optional
// texture, filled images (horizontal, vertical, radial), text and the text caret. Calls between Begin
// and End are collected and drawn in order at End, with as few draw calls as textures and clips allow.
// Coordinates are pixels of the screen, (0, 0) at the top left, y growing downwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/rect.h"
#include "engine/math/types.h"
#include "engine/render/font.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace ls {

/// How much of an image shows.
enum class FillMethod {
    /// A part of the width, from the left (origin 0) or the right (origin 1).
    Horizontal,
    /// A part of the height, from the bottom (origin 0) or the top (origin 1).
    Vertical,
    /// A sector swept around the centre, starting from the bottom (origin 0), right (1), top (2) or
    /// left (3). The angle is measured as if the image were square.
    Radial360,
};

/// A partly shown image.
struct ImageFill {
    /// Which way the image is cut.
    FillMethod method = FillMethod::Horizontal;
    /// The part shown, 0 to 1 (clamped).
    float amount = 1.0f;
    /// Where the fill starts; see FillMethod.
    int origin = 0;
    /// Radial only: the sector grows clockwise on screen when true.
    bool clockwise = true;
};

/// The 2D batch. Needs the GL context current from Create to destruction.
class UiBatch {
  public:
    /// Compiles the batch's shader. On failure logs the compiler's message and returns null.
    static std::unique_ptr<UiBatch> Create(ShaderDialect dialect);
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    /// Starts collecting for a screen of `width` x `height` pixels, forgetting anything not drawn.
    void Begin(int width, int height);
    /// A rectangle in `color` (times `texture` when given). `uv` picks the part of the texture, in 0..1
    /// with v = 0 at the image's top row.
    void DrawRect(const Rect& rect, Color color, const Texture* texture = nullptr,
                  const Rect& uv = {0, 0, 1, 1});
    /// A rectangle of which only the part `fill` says is drawn; the texture is cut, not squeezed.
    void DrawFilledRect(const Rect& rect, Color color, const Texture* texture, const ImageFill& fill,
                        const Rect& uv = {0, 0, 1, 1});
    /// A text laid out by LayoutText with `font`.
    void DrawText(Font& font, const TextLayout& layout, Color color);
    /// Lays `text` out in `box` and draws it.
    void DrawText(Font& font, const TextStyle& style, std::string_view text, const Rect& box, Color color);
    /// The caret in front of byte `byteIndex` of a laid-out text (blinking is the caller's business).
    void DrawCaret(const Font& font, const TextLayout& layout, size_t byteIndex, Color color);
    /// Limits what later calls draw to `clip` (pixels); nullopt removes the limit.
    void SetClipRect(std::optional<Rect> clip);
    /// Draws everything collected since Begin over what the framebuffer holds, with alpha blending.
    void End();

    /// Draw calls made by the last End.
    int drawCalls() const { return lastDrawCalls; }

  private:
    struct Command {
        GLuint texture = 0;
        /// Non-zero for glyphs: the font whose atlas the texture mirrors, and the atlas side when recorded.
        uint64_t font = 0;
        int atlasSide = 0;
        std::optional<Rect> clip;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        size_t firstVertex = 0;
    };
    struct FontTexture {
        Font* font = nullptr;
        Texture texture;
        uint64_t generation = 0;
    };

    UiBatch() = default;
    Command& CommandFor(GLuint texture, uint64_t font, int atlasSide);
    void AddQuad(const Rect& rect, const Rect& uv, Vec4 color);
    void AddFan(Vec2 center, Vec2 uvCenter, const std::vector<Vec2>& rim, const std::vector<Vec2>& rimUv,
                Vec4 color);
    void SyncFont(FontTexture& entry);

    Shader shader;
    GLint transformLocation = -1;
    GLint textureLocation = -1;
    SpriteBuffer buffer;
    Texture white;
    std::unordered_map<uint64_t, FontTexture> fonts;
    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Command> commands;
    std::vector<Vec2> rimScratch;
    std::vector<Vec2> rimUvScratch;
    TextLayout layoutScratch;
    std::optional<Rect> currentClip;
    int screen[2] = {0, 0};
    int lastDrawCalls = 0;
};

}  // namespace ls
