/*
 * Stands in for a renderer without drawing: it counts the quads of each frame and tracks texture
 * sizes. BeginFrame clears the batch and the working statistics, and EndFrame publishes them, so
 * Stats describes the last finished frame while a new one is being built.
 */
#include "engine/render/backend/NullRenderBackend.h"

#include <algorithm>

namespace Engine {

void NullRenderBackend::BeginFrame(glm::ivec2 screenSize) {
    _screenSize = screenSize;
    _quads.Clear();
    _current = RenderStats{};
}

void NullRenderBackend::DrawScene(const Scene& scene) {
    (void)scene;
}

void NullRenderBackend::EndFrame() {
    _current.quads = static_cast<int>(_quads.QuadCount());
    // The working copy was zeroed in BeginFrame, so the running count comes from the published
    // one: after frame 4 this gives 5.
    _current.frame = _stats.frame + 1;
    _stats = _current;
}

bool NullRenderBackend::ReadPixels(Image& out) {
    // Emptied so that a caller's earlier picture cannot pass for this frame.
    out = Image{};
    return false;
}

TextureHandle NullRenderBackend::CreateTexture(int width, int height, TextureFormat format,
                                               const std::uint8_t* pixels, TextureFilter filter) {
    (void)format, (void)pixels, (void)filter;
    // Ids only count up, so destroying a texture does not free its id for the next one.
    const std::uint32_t id = _nextTexture++;
    _textures[id] = {std::max(width, 0), std::max(height, 0)};
    return {id};
}

void NullRenderBackend::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                      const std::uint8_t* pixels) {
    (void)texture, (void)x, (void)y, (void)width, (void)height, (void)pixels;
}

void NullRenderBackend::DestroyTexture(TextureHandle texture) {
    _textures.erase(texture.id);
}

TextureHandle NullRenderBackend::CreateRenderTexture(int width, int height) {
    return CreateTexture(width, height, TextureFormat::Rgba8, nullptr, TextureFilter::Linear);
}

void NullRenderBackend::SetCameraTarget(const Camera& camera, std::optional<TextureHandle> texture) {
    (void)camera, (void)texture;
}

glm::ivec2 NullRenderBackend::TextureSize(TextureHandle texture) const {
    auto it = _textures.find(texture.id);
    return it != _textures.end() ? it->second : glm::ivec2(0);
}

}  // namespace Engine
