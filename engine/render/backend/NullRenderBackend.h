#pragma once

#include "engine/render/backend/IRenderBackend.h"

#include <unordered_map>

namespace Engine {

// The headless backend: no window, no GL. It draws nothing and touches no component; it keeps the
// frame's 2-D quads (so UI tests can see what would be drawn) and hands out texture handles.
class NullRenderBackend final : public IRenderBackend, private IQuadBatch {
public:
    const char* Name() const override { return "null"; }
    void BeginFrame(glm::ivec2 screenSize) override;
    void DrawScene(const Scene& scene) override;
    IQuadBatch& Quads() override { return *this; }
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    TextureHandle CreateRenderTexture(int width, int height) override;
    void SetCameraTarget(const Camera& camera, std::optional<TextureHandle> texture) override;
    const RenderStats& Stats() const override { return _stats; }

    glm::ivec2 ScreenSize() const { return _screenSize; }
    // The quads of the frame being drawn, or of the last one once it ended.
    const QuadList& FrameQuads() const { return _quads; }
    // Size of a texture made by either Create call; (0, 0) for an unknown handle.
    glm::ivec2 TextureSize(TextureHandle texture) const;

private:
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

    RenderStats _stats;
    RenderStats _current;
    QuadList _quads;
    glm::ivec2 _screenSize{0};
    std::unordered_map<std::uint32_t, glm::ivec2> _textures;
    std::uint32_t _nextTexture = 1;
};

}  // namespace Engine
