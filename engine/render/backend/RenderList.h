#pragma once

#include "engine/core/Color.h"
#include "engine/geometry/MeshData.h"
#include "engine/render/Rect.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/ParticleRenderer.h"
#include "engine/render/backend/QuadBatch.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Camera;

// One drawn copy of a mesh: what varies between the objects of a batch. Laid out as the GL
// backend's instance attributes (seven vec4).
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};         ///< "_Color" after overrides
    glm::vec4 touchedColor{1.0f};  ///< "_TouchedColor" after overrides
    glm::vec4 params{0.0f};        ///< x "_ColorLerp", y "_Emission", z "_Glossiness", w 1 when unlit
};
static_assert(sizeof(MeshInstance) == 7 * sizeof(glm::vec4));

// Objects that share a mesh and a material: one instanced draw.
struct MeshBatch {
    std::shared_ptr<MeshData> mesh;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0;  ///< into RenderList::instances
    std::uint32_t instanceCount = 0;
};

// One camera-facing particle, in world space.
struct ParticleBillboard {
    glm::vec3 center{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
};
static_assert(sizeof(ParticleBillboard) == 8 * sizeof(float));

// The particles of one emitter: one instanced draw.
struct ParticleBatch {
    ParticleBlend blend = ParticleBlend::Alpha;
    float softness = 0.5f;
    std::uint32_t first = 0;  ///< into RenderList::billboards
    std::uint32_t count = 0;
};

struct RibbonVertex {
    glm::vec3 position{0.0f};
    float along = 0.0f;  ///< 0 at the head, 1 at the tail
    glm::vec4 color{1.0f};
};

// One trail as a triangle strip already turned to face the camera.
struct RibbonStrip {
    ParticleBlend blend = ParticleBlend::Alpha;
    std::uint32_t firstVertex = 0;  ///< into RenderList::ribbonVertices
    std::uint32_t vertexCount = 0;
};

struct DirectionalLightData {
    bool present = false;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  ///< where the light travels, unit
    glm::vec3 color{1.0f};                   ///< colour × intensity
    bool shadows = false;
    float shadowStrength = 0.6f;
    float shadowBias = 0.002f;
    glm::mat4 shadowViewProjection{1.0f};  ///< world → shadow map clip space
};

// What one camera draws, with the ranges of the list's arrays that belong to it.
struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    Color background;
    PixelRect viewport;        ///< pixels of the target
    std::uint32_t target = 0;  ///< 0: the screen, else the render texture's handle id
    DirectionalLightData light;
    std::uint32_t firstBatch = 0;  ///< into RenderList::batches
    std::uint32_t batchCount = 0;
    std::uint32_t firstParticleBatch = 0;
    std::uint32_t particleBatchCount = 0;
    std::uint32_t firstRibbon = 0;
    std::uint32_t ribbonCount = 0;
};

// Everything a frame draws, as flat arrays rebuilt every frame in place (they keep their capacity,
// so a steady scene allocates nothing).
struct RenderList {
    std::vector<CameraPass> passes;
    std::vector<MeshBatch> batches;
    std::vector<MeshInstance> instances;
    std::vector<ParticleBatch> particleBatches;
    std::vector<ParticleBillboard> billboards;
    std::vector<RibbonStrip> ribbons;
    std::vector<RibbonVertex> ribbonVertices;

    void Clear();
};

}  // namespace Engine
