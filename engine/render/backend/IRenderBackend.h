#pragma once

#include "engine/render/backend/Image.h"
#include "engine/render/backend/QuadBatch.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace Engine {

class Camera;
class Scene;

// What one frame cost to draw.
struct RenderStats {
    std::int64_t frame = 0;   ///< frames ended so far
    int drawCalls = 0;        ///< every draw call of the frame, shadow pass included
    int shadowDrawCalls = 0;  ///< of which in the shadow map
    int cameras = 0;          ///< camera passes drawn
    int meshBatches = 0;      ///< (mesh, material) batches over all passes
    int meshInstances = 0;    ///< mesh objects drawn over all passes
    int particles = 0;        ///< billboards drawn
    int ribbons = 0;          ///< trails drawn
    int quads = 0;            ///< 2-D quads drawn
};

// The renderer the app drives once per frame, between the scenes' LateUpdate and the swap:
//
//   backend.BeginFrame(window.DrawableSize());
//   backend.DrawScene(scene);        // every active camera, in scene order
//   ui.Draw(backend.Quads());        // 2-D overlay, drawn on top at EndFrame
//   backend.EndFrame();
//   backend.ReadPixels(image);       // optional (screenshots), before the window swaps
//
// The scene's components are only read: the null backend draws nothing and leaves every
// component's state exactly as the game set it, so headless runs behave as windowed ones.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual const char* Name() const = 0;

    // Starts a frame whose screen is `screenSize` pixels.
    virtual void BeginFrame(glm::ivec2 screenSize) = 0;
    // Draws what the scene's active cameras see: each into its viewport of the screen, or into its
    // render texture (SetCameraTarget). Later cameras draw over earlier ones.
    virtual void DrawScene(const Scene& scene) = 0;
    // The 2-D batch of this frame (see IQuadBatch).
    virtual IQuadBatch& Quads() = 0;
    // Draws the 2-D quads and finishes the frame; Stats() then describe it.
    virtual void EndFrame() = 0;

    // The finished frame's screen picture (top row first). False when there is none (null backend).
    virtual bool ReadPixels(Image& out) = 0;

    // A colour texture a camera can draw into and the 2-D batch can then show (cross-fades).
    virtual TextureHandle CreateRenderTexture(int width, int height) = 0;
    // Sends the camera to a render texture from the next DrawScene on; nullopt: back to the screen.
    virtual void SetCameraTarget(const Camera& camera, std::optional<TextureHandle> texture) = 0;

    virtual const RenderStats& Stats() const = 0;
};

}  // namespace Engine
