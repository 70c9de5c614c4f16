#pragma once

#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// A texture the 2-D batch samples. Id 0 is the built-in 1 × 1 white texture, so an untextured quad
// is simply a coloured one.
struct TextureHandle {
    std::uint32_t id = 0;
    bool operator==(const TextureHandle&) const = default;
};

enum class TextureFormat {
    Rgba8,   ///< 4 bytes per pixel, straight (not premultiplied) alpha
    Alpha8,  ///< 1 byte per pixel read as alpha over white: glyph atlases
};

enum class TextureFilter { Linear, Nearest };

// A rectangle in pixels with integer edges, origin bottom-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// One corner of a quad: screen position in pixels (origin bottom-left, y up: the pointer events'
// frame), texture coordinate (origin at the texture's first uploaded row, v grows with rows), colour.
struct QuadVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color = Color::White();
};

// An axis-aligned textured quad. uvMin is the texture coordinate at `min` (bottom-left corner).
struct SpriteQuad {
    glm::vec2 min{0.0f};  ///< px, bottom-left corner
    glm::vec2 max{0.0f};  ///< px, top-right corner
    glm::vec2 uvMin{0.0f, 1.0f};
    glm::vec2 uvMax{1.0f, 0.0f};
    Color color = Color::White();  ///< multiplies the texture
    TextureHandle texture;
};

// The 2-D drawing the UI canvas uses: textured, coloured quads in screen space, drawn over the 3-D
// scene at the end of the frame, in the order they were added (later quads on top), with
// straight-alpha blending. Quads added between BeginFrame and EndFrame belong to that frame.
//
//   auto atlas = quads.CreateTexture(256, 256, TextureFormat::Alpha8, pixels);  // once
//   quads.SetScissor(PixelRect{0, 0, 540, 400});                                // optional clip
//   quads.Draw({.min = {10, 10}, .max = {110, 40}, .color = {1, 1, 1, 0.8f}, .texture = atlas});
//   quads.DrawQuad(corners, atlas);                                             // free-form (nine-slice,
//   filled, rotated) quads.SetScissor(std::nullopt);
//
// Consecutive quads with the same texture and scissor become one draw call, so keep a panel's quads
// together. Textures live until DestroyTexture or the backend's end; the null backend hands out
// handles and counts quads without drawing anything.
class IQuadBatch {
public:
    virtual ~IQuadBatch() = default;

    // `pixels` holds width × height texels of the format, rows in upload order (may be null: cleared).
    virtual TextureHandle CreateTexture(int width, int height, TextureFormat format,
                                        const std::uint8_t* pixels,
                                        TextureFilter filter = TextureFilter::Linear) = 0;
    // Replaces a sub-rectangle (texel coordinates from the first row) of a texture's texels.
    virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const std::uint8_t* pixels) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // Clips the following quads to the rectangle (pixels, origin bottom-left); nullopt: no clip.
    virtual void SetScissor(std::optional<PixelRect> rect) = 0;
    virtual void Draw(const SpriteQuad& quad) = 0;
    // Corners in order bottom-left, bottom-right, top-right, top-left (any convex quad).
    virtual void DrawQuad(const QuadVertex (&corners)[4], TextureHandle texture) = 0;
};

// The quads of one frame as plain arrays, grouped into runs of equal texture and scissor. Both
// backends record into it; the GL backend then draws one call per run.
class QuadList {
public:
    struct Run {
        TextureHandle texture;
        std::optional<PixelRect> scissor;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
    };

    void Clear();
    void SetScissor(std::optional<PixelRect> rect) { _scissor = rect; }
    void Add(const SpriteQuad& quad);
    void Add(const QuadVertex (&corners)[4], TextureHandle texture);

    // Four vertices per quad, in Add order.
    const std::vector<QuadVertex>& Vertices() const { return _vertices; }
    const std::vector<Run>& Runs() const { return _runs; }
    std::size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<QuadVertex> _vertices;
    std::vector<Run> _runs;
    std::optional<PixelRect> _scissor;
};

}  // namespace Engine
