#pragma once

#include "engine/render/backend/QuadBatch.h"
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <memory>
#include <unordered_map>

namespace Engine {

// The GL side of the 2-D batch: its textures, and the frame's quads drawn as one call per run of
// equal texture and scissor. Needs the GL context current.
class GlQuadRenderer final : public IQuadBatch {
public:
    static Result<std::unique_ptr<GlQuadRenderer>> Create();

    explicit GlQuadRenderer(std::unique_ptr<GlProgram> program);
    ~GlQuadRenderer() override;

    TextureHandle CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                                TextureFilter filter) override;
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    void SetScissor(std::optional<PixelRect> rect) override { _quads.SetScissor(rect); }
    void Draw(const SpriteQuad& quad) override { _quads.Add(quad); }
    void DrawQuad(const QuadVertex (&corners)[4], TextureHandle texture) override {
        _quads.Add(corners, texture);
    }

    // Gives an existing GL texture (a render texture's colour) a handle; the caller keeps owning it.
    TextureHandle Adopt(GLuint texture, int width, int height);
    // The GL name of a handle's texture (the white texture for an unknown handle).
    GLuint Texture(TextureHandle handle) const;
    glm::ivec2 TextureSize(TextureHandle handle) const;

    void BeginFrame() { _quads.Clear(); }
    // Draws the frame's quads over the bound framebuffer of `screenSize` pixels; returns draw calls.
    int Flush(glm::ivec2 screenSize);
    std::size_t QuadCount() const { return _quads.QuadCount(); }

private:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::Rgba8;
        bool owned = true;
        bool mipmapped = false;
    };

    std::unique_ptr<GlProgram> _program;
    QuadList _quads;
    std::unordered_map<std::uint32_t, Entry> _textures;
    std::uint32_t _nextId = 1;
    GLuint _white = 0;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    std::size_t _vertexCapacity = 0;  // quads' vertices the buffer holds
    std::size_t _indexCapacity = 0;   // quads the index buffer covers
};

}  // namespace Engine
