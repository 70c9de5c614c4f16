#pragma once

#include "engine/render/ParticleEmitter.h"
#include "engine/render/backend/RenderList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Camera;
class Light;
class MeshFilter;
class MeshRenderer;
class ParticleEmitter;
class Scene;
class TrailRenderer;
class GameObject;

// A render texture a camera draws into instead of the screen.
struct CameraTarget {
    const Camera* camera = nullptr;
    std::uint32_t texture = 0;  ///< the texture's handle id
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
};

// Walks a scene and turns what it shows into a RenderList: for every active camera, the active
// mesh renderers on its culling mask grouped by (mesh, material) into instanced batches with the
// per-object overrides as instance values, the live particles of the emitters as billboards, and
// the trails as camera-facing ribbons; plus the first active directional light and its shadow
// projection. GL-free, so the batching is the same with any backend and testable headless.
// All its arrays are reused, so a steady scene allocates nothing per frame.
class SceneRenderCollector {
public:
    void SetCameraTargets(std::vector<CameraTarget> targets) { _targets = std::move(targets); }
    const std::vector<CameraTarget>& CameraTargets() const { return _targets; }

    // screenSize in pixels; `now` is the game time that trail ages are measured against.
    void Collect(const Scene& scene, glm::ivec2 screenSize, double now, RenderList& out);

private:
    struct Renderer {
        const MeshRenderer* renderer;
        const MeshFilter* filter;
        const GameObject* object;
    };
    struct SortItem {
        const MeshData* mesh;
        const Material* material;
        std::uint32_t renderer;
        bool operator<(const SortItem& other) const;
    };

    void Gather(const Scene& scene);
    void AddMeshes(const Camera& camera, RenderList& out, CameraPass& pass);
    void AddParticles(const Camera& camera, RenderList& out, CameraPass& pass);
    void AddTrails(const Camera& camera, double now, RenderList& out, CameraPass& pass);
    void FitShadow(const CameraPass& pass, const Camera& camera, const RenderList& out,
                   DirectionalLightData& light) const;

    std::vector<CameraTarget> _targets;
    std::vector<const GameObject*> _stack;
    std::vector<const Camera*> _cameras;
    std::vector<Renderer> _renderers;
    std::vector<const ParticleEmitter*> _emitters;
    std::vector<const TrailRenderer*> _trails;
    const Light* _light = nullptr;
    std::vector<SortItem> _items;
    std::vector<Particle> _particleScratch;
    std::vector<std::pair<float, std::uint32_t>> _depthOrder;
    std::vector<ParticleBillboard> _billboardScratch;
    std::vector<glm::vec3> _trailScratch;
};

}  // namespace Engine
