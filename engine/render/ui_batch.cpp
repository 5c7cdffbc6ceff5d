/*
 * Collects 2D shapes and glyphs into one vertex and index list, cut into commands wherever the
 * texture, font atlas or clip changes, and draws the commands in order at End. A drawing call
 * first picks its command with CommandFor and then appends geometry, which is counted on the last
 * command. Font atlases are uploaded only in End, when all the frame's glyphs are known, so glyph
 * commands get their texture there. Begin must come before the drawing calls, and textures and
 * fonts used must live until End.
 */
#include "engine/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/log.h"
#include "engine/render/shaders.h"

namespace ls {

namespace {

Vec4 ToVec4(Color c) { return Vec4(c.r, c.g, c.b, c.a); }

/// The point where a ray from the centre of the square [-1, 1]^2 leaves it.
Vec2 SquareRim(Vec2 direction) { return direction / std::max(std::abs(direction.x), std::abs(direction.y)); }

}  // namespace

std::unique_ptr<UiBatch> UiBatch::Create(ShaderDialect dialect) {
    std::string error;
    Shader shader = Shader::Compile(dialect, "sprite", kSpriteVertexShader, kSpriteFragmentShader, error);
    if (!shader.valid()) {
        Log("render: {}", error);
        return nullptr;
    }
    std::unique_ptr<UiBatch> batch(new UiBatch());
    batch->transformLocation = shader.Uniform("u_transform");
    batch->textureLocation = shader.Uniform("u_texture");
    batch->shader = std::move(shader);
    batch->buffer = SpriteBuffer::Create();
    // Untextured shapes sample this single white texel, so they share the shader and can share a
    // command with each other.
    batch->white = Texture::FromImage(Image::Filled(1, 1, Color{1, 1, 1, 1}), SamplerDesc{false, false});
    return batch;
}

void UiBatch::Begin(int width, int height) {
    screen[0] = width;
    screen[1] = height;
    vertices.clear();
    indices.clear();
    commands.clear();
    // End leaves the clip in place; only here is it dropped without a call to SetClipRect. Font
    // textures are kept from frame to frame.
    currentClip.reset();
}

UiBatch::Command& UiBatch::CommandFor(GLuint texture, uint64_t font, int atlasSide) {
    // Only the last command may be extended, since joining an earlier one would change what covers
    // what: textures A, A, B, A give three commands. The returned reference holds only until the
    // next command is added.
    if (commands.empty() || commands.back().texture != texture || commands.back().font != font ||
        commands.back().atlasSide != atlasSide || commands.back().clip != currentClip) {
        Command command;
        command.texture = texture;
        command.font = font;
        command.atlasSide = atlasSide;
        command.clip = currentClip;
        command.firstIndex = indices.size();
        command.firstVertex = vertices.size();
        commands.push_back(command);
    }
    return commands.back();
}

void UiBatch::AddQuad(const Rect& rect, const Rect& uv, Vec4 color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({Vec3(rect.x, rect.y, 0), Vec2(uv.x, uv.y), color});
    vertices.push_back({Vec3(rect.xMax(), rect.y, 0), Vec2(uv.xMax(), uv.y), color});
    vertices.push_back({Vec3(rect.xMax(), rect.yMax(), 0), Vec2(uv.xMax(), uv.yMax()), color});
    vertices.push_back({Vec3(rect.x, rect.yMax(), 0), Vec2(uv.x, uv.yMax()), color});
    // Indices count from the start of the whole frame's vertex list, not from the command's first
    // vertex.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    commands.back().indexCount += 6;
}

void UiBatch::AddFan(Vec2 center, Vec2 uvCenter, const std::vector<Vec2>& rim, const std::vector<Vec2>& rimUv,
                     Vec4 color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({Vec3(center, 0), uvCenter, color});
    for (size_t i = 0; i < rim.size(); ++i) vertices.push_back({Vec3(rim[i], 0), rimUv[i], color});
    // Each pair of neighbouring rim points forms a triangle with the centre, so n points give n -
    // 1. The rim must not be empty, as the unsigned count below would wrap, and rimUv must be as
    // long as rim.
    for (uint32_t i = 0; i + 1 < rim.size(); ++i)
        indices.insert(indices.end(), {base, base + 1 + i, base + 2 + i});
    commands.back().indexCount += (rim.size() - 1) * 3;
}

void UiBatch::DrawRect(const Rect& rect, Color color, const Texture* texture, const Rect& uv) {
    // A missing or invalid texture falls back to white. Font 0 marks a command that End need not
    // sync with an atlas.
    CommandFor(texture != nullptr && texture->valid() ? texture->id() : white.id(), 0, 0);
    AddQuad(rect, uv, ToVec4(color));
}

void UiBatch::DrawFilledRect(const Rect& rect, Color color, const Texture* texture, const ImageFill& fill,
                             const Rect& uv) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // A full image is a plain rectangle, so the radial code below only sees sweeps of less than a
    // whole turn.
    if (amount >= 1.0f) {
        DrawRect(rect, color, texture, uv);
        return;
    }
    if (fill.method == FillMethod::Horizontal) {
        const bool fromRight = fill.origin == 1;
        // The same share is cut from position and uv, which keeps the picture's scale. With x 100,
        // width 200, amount 0.25 and origin 1, the part starts at 250 and is 50 wide, showing u
        // from 0.75 to 1.
        const Rect part{fromRight ? rect.xMax() - rect.width * amount : rect.x, rect.y, rect.width * amount,
                        rect.height};
        const Rect partUv{fromRight ? uv.xMax() - uv.width * amount : uv.x, uv.y, uv.width * amount,
                          uv.height};
        DrawRect(part, color, texture, partUv);
        return;
    }
    if (fill.method == FillMethod::Vertical) {
        const bool fromTop = fill.origin == 1;
        // y grows downwards, so filling from the bottom moves the top edge: y 10, height 80 and
        // amount 0.25 give a part from 70 to 90.
        const Rect part{rect.x, fromTop ? rect.y : rect.yMax() - rect.height * amount, rect.width,
                        rect.height * amount};
        const Rect partUv{uv.x, fromTop ? uv.y : uv.yMax() - uv.height * amount, uv.width,
                          uv.height * amount};
        DrawRect(part, color, texture, partUv);
        return;
    }

    // Radial: a fan from the centre to the rim of the rectangle, with a corner of the rim wherever the
    // sweep passes one, so the sector is exact. Angles are clockwise on screen (y down) from the origin.
    static constexpr Vec2 kOrigins[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const Vec2 start = kOrigins[std::clamp(fill.origin, 0, 3)];
    const float sign = fill.clockwise ? 1.0f : -1.0f;
    const float sweep = amount * 360.0f;
    const Vec2 halfSize(rect.width * 0.5f, rect.height * 0.5f);
    const Vec2 halfUv(uv.width * 0.5f, uv.height * 0.5f);
    const Vec2 center = rect.center();
    const Vec2 uvCenter = uv.center();
    rimScratch.clear();
    rimUvScratch.clear();
    const auto addRim = [&](float degrees) {
        const float a = glm::radians(degrees * sign);
        // With y down, a positive angle turns clockwise on screen: from the bottom (0, 1), 90
        // degrees leads to the left (-1, 0).
        const Vec2 d(start.x * std::cos(a) - start.y * std::sin(a),
                     start.x * std::sin(a) + start.y * std::cos(a));
        const Vec2 p = SquareRim(d);
        // Scaling after the projection onto the square puts 45 degrees exactly on the rectangle's
        // corner, whatever its proportions.
        rimScratch.push_back(center + p * halfSize);
        rimUvScratch.push_back(uvCenter + p * halfUv);
    };
    addRim(0.0f);
    // Corners lie at 45, 135, 225 and 315 degrees from any origin. Amount 0.5 sweeps 180 degrees
    // and gives points at 0, 45, 135 and 180, so three triangles. The strict comparison avoids
    // adding a corner twice when the sweep ends on it.
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) addRim(corner);
    addRim(sweep);
    CommandFor(texture != nullptr && texture->valid() ? texture->id() : white.id(), 0, 0);
    AddFan(center, uvCenter, rimScratch, rimUvScratch, ToVec4(color));
}

void UiBatch::DrawText(Font& font, const TextLayout& layout, Color color) {
    FontTexture& entry = fonts[font.id()];
    entry.font = &font;
    const int side = font.atlasSize();
    const float texel = 1.0f / static_cast<float>(side);
    // Texture 0 is a placeholder that End replaces. The atlas side is recorded because the uvs
    // below are fractions of it.
    CommandFor(0, font.id(), side);
    const Vec4 c = ToVec4(color);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const Glyph& g = *placed.glyph;
        if (g.width == 0) continue;
        AddQuad(Rect{placed.x, placed.y, static_cast<float>(g.width), static_cast<float>(g.height)},
                Rect{g.atlasX * texel, g.atlasY * texel, g.width * texel, g.height * texel}, c);
    }
}

void UiBatch::DrawText(Font& font, const TextStyle& style, std::string_view text, const Rect& box,
                       Color color) {
    // Layout comes first, so the other overload reads the atlas size as it stands afterwards. The
    // scratch layout is reused between calls.
    LayoutText(font, style, text, box, layoutScratch);
    DrawText(font, layoutScratch, color);
}

void UiBatch::DrawCaret(const Font& font, const TextLayout& layout, size_t byteIndex, Color color) {
    DrawRect(CaretRect(font, layout, byteIndex), color);
}

void UiBatch::SetClipRect(std::optional<Rect> clip) { currentClip = clip; }

void UiBatch::SyncFont(FontTexture& entry) {
    Font& font = *entry.font;
    // A first use or a new atlas generation needs a new texture and a full upload; otherwise only
    // the changed rectangle is sent.
    if (!entry.texture.valid() || entry.generation != font.atlasGeneration()) {
        entry.texture = Texture::Create(font.atlasSize(), font.atlasSize(), TextureFormat::Alpha8);
        entry.texture.Update(0, 0, font.atlasSize(), font.atlasSize(), font.atlasPixels().data(),
                             font.atlasSize());
        entry.generation = font.atlasGeneration();
        int x, y, w, h;
        // The full upload already covers any pending changes, so the rectangle is taken and
        // ignored.
        font.TakeDirtyRect(x, y, w, h);
        return;
    }
    int x, y, w, h;
    if (font.TakeDirtyRect(x, y, w, h)) {
        // Points at the rectangle's first texel inside the full atlas: for side 256, x 10 and y 3
        // that is offset 778. The row length then steps by whole atlas rows.
        entry.texture.Update(x, y, w, h, &font.atlasPixels()[static_cast<size_t>(y) * font.atlasSize() + x],
                             font.atlasSize());
    }
}

void UiBatch::End() {
    lastDrawCalls = 0;
    if (indices.empty()) return;
    // Glyphs recorded before their atlas grew in this frame keep their texel positions: rescale them.
    for (Command& command : commands) {
        if (command.font == 0) continue;
        FontTexture& entry = fonts[command.font];
        SyncFont(entry);
        // Read after SyncFont, which may have replaced the texture and so its name.
        command.texture = entry.texture.id();
        const int side = entry.font->atlasSize();
        if (command.atlasSide != side) {
            // A glyph at texel 128 of a 256 atlas has u 0.5; after growth to 512, k is 0.5 and u
            // becomes 0.25, still texel 128. A command's vertices end where the next one's begin.
            // This must precede the upload.
            const float k = static_cast<float>(command.atlasSide) / static_cast<float>(side);
            const size_t end = (&command == &commands.back()) ? vertices.size() : (&command + 1)->firstVertex;
            for (size_t v = command.firstVertex; v < end; ++v) vertices[v].uv *= k;
        }
    }
    buffer.Upload(vertices, indices);

    glDisable(GL_DEPTH_TEST);
    // Clockwise and anticlockwise fans have opposite winding, so culling would drop one of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses factor ONE so that drawing over an opaque target keeps it opaque: 0.5 + 0.5 * 1
    // is 1, where SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screen[0], screen[1]);
    shader.Use();
    // Bottom is the screen height and top is 0, which puts y = 0 at the upper edge.
    SetUniform(transformLocation, glm::orthoLH_NO(0.0f, static_cast<float>(screen[0]),
                                                  static_cast<float>(screen[1]), 0.0f, -1.0f, 1.0f));
    SetUniform(textureLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Command& command : commands) {
        // Text made up only of zero-width glyphs leaves a command without indices.
        if (command.indexCount == 0) continue;
        if (command.clip) {
            const Rect& c = *command.clip;
            glEnable(GL_SCISSOR_TEST);
            // GL measures the scissor box from the bottom left: on a 600 pixel high screen, a clip
            // from y 100 to 150 starts at 450.
            glScissor(static_cast<GLint>(std::floor(c.x)),
                      static_cast<GLint>(std::floor(screen[1] - c.yMax())),
                      static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, command.texture);
        buffer.Draw(command.firstIndex, command.indexCount);
        ++lastDrawCalls;
    }
    // A scissor left on would also limit later clears and draws. Depth testing and culling stay
    // off, so a following 3D pass must enable what it needs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    vertices.clear();
    indices.clear();
    commands.clear();
}

}  // namespace ls
