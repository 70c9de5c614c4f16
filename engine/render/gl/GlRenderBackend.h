#pragma once

#include "engine/core/Result.h"
#include "engine/render/backend/IRenderBackend.h"
#include "engine/render/backend/RenderList.h"
#include "engine/render/backend/SceneRenderCollector.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlQuadRenderer.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace Engine {

struct GlRenderBackendSettings {
    int shadowMapSize = 2048;  ///< texels on a side of the directional light's shadow map
};

// The OpenGL 3.3 core renderer. A camera's background is a sky gradient when the environment asks
// for one (one full-screen triangle). Meshes draw instanced, one call per (mesh, material) batch,
// lit by the directional light with a 3 × 3 filtered shadow map, a faint fill opposite it, the
// hemisphere ambient and linear fog;
// particles are camera-facing soft discs (one instanced call per emitter), trails are ribbons;
// the 2-D quads go over the top. Every buffer is kept and grown, never re-made, so a steady scene
// allocates nothing per frame. Needs the window's GL context current on this thread for its
// whole life.
class GlRenderBackend final : public IRenderBackend {
public:
    // Fails with the reason (a shader that does not build, an incomplete framebuffer).
    static Result<std::unique_ptr<GlRenderBackend>> Create(const GlRenderBackendSettings& settings = {});

    struct Programs {
        std::unique_ptr<GlProgram> lit;
        std::unique_ptr<GlProgram> shadow;
        std::unique_ptr<GlProgram> particle;
        std::unique_ptr<GlProgram> ribbon;
        std::unique_ptr<GlProgram> sky;
    };
    GlRenderBackend(const GlRenderBackendSettings& settings, Programs programs,
                    std::unique_ptr<GlQuadRenderer> quads);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    const char* Name() const override { return "gl"; }
    void BeginFrame(glm::ivec2 screenSize) override;
    void DrawScene(const Scene& scene) override;
    IQuadBatch& Quads() override { return *_quads; }
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    TextureHandle CreateRenderTexture(int width, int height) override;
    void SetCameraTarget(const Camera& camera, std::optional<TextureHandle> texture) override;
    const RenderStats& Stats() const override { return _stats; }

    // The last DrawScene's list (tests and tools look at the batching).
    const RenderList& LastList() const { return _list; }
    const GlMeshCache& MeshCache() const { return _meshes; }

private:
    struct RenderTarget {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    bool CreateShadowMap();
    void UploadInstances();
    void BindInstances(std::uint32_t firstInstance, bool full);
    // One instanced draw of the batch's mesh; false when the mesh has nothing to draw.
    bool DrawBatch(const MeshBatch& batch);
    void DrawShadowPass(const CameraPass& pass);
    void DrawSky(const CameraPass& pass);
    void DrawMeshes(const CameraPass& pass, bool transparent);
    void DrawParticles(const CameraPass& pass);
    void DrawRibbons(const CameraPass& pass);
    void SetBlend(ParticleBlend blend);

    GlRenderBackendSettings _settings;
    Programs _programs;
    std::unique_ptr<GlQuadRenderer> _quads;
    GlMeshCache _meshes;
    SceneRenderCollector _collector;
    RenderList _list;
    RenderStats _stats;
    RenderStats _current;
    glm::ivec2 _screenSize{1};
    std::int64_t _frame = 0;

    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;  // MeshInstance slots
    GLuint _shadowFramebuffer = 0;
    GLuint _shadowTexture = 0;
    GLuint _skyArray = 0;
    GLuint _particleArray = 0;
    GLuint _particleCorners = 0;
    GLuint _particleBuffer = 0;
    std::size_t _particleCapacity = 0;
    GLuint _ribbonArray = 0;
    GLuint _ribbonBuffer = 0;
    std::size_t _ribbonCapacity = 0;
    std::unordered_map<std::uint32_t, RenderTarget> _targets;
};

}  // namespace Engine
