/*
 * Builds small scenes, collects them into a render list and checks the passes, batches, instances,
 * billboards and ribbons that come out. The fixture registers materials A and B in the shared
 * library and adds one camera; tests then add objects and call Collect, which fills the same list
 * each time. The clock and the material library are global, so SetUp resets both before the scene
 * is filled. Expected values come from the object positions, the material colours and the camera's
 * own projection.
 */
#include "engine/render/backend/SceneRenderCollector.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Light.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "engine/render/backend/SampleScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::PrimitiveType;

class SceneRenderCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        // Materials left by an earlier test would otherwise be found by name here, which matters
        // to the test that counts on an unknown one.
        Engine::MaterialLibrary::Shared().Clear();
        for (const char* name : {"A", "B"}) {
            Engine::Material m;
            m.name = name;
            // The base and touched colours differ in every colour channel, so a mix-up between the
            // two shows in the instance values.
            m.color = {0.1f, 0.2f, 0.3f, 1.0f};
            m.touchedColor = {0.9f, 0.8f, 0.7f, 1.0f};
            Engine::MaterialLibrary::Shared().Set(m);
        }
        auto& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.Transform().SetPosition({0, 5, -10});
        camera = &cameraObject.AddComponent<Engine::Camera>();
    }

    // The material name doubles as the object's name. The mesh comes from the shared set, so
    // objects of one type point at the same mesh and can fall into one batch.
    Engine::GameObject& Add(PrimitiveType type, const std::string& material, glm::vec3 position = {}) {
        auto& object = scene.CreateGameObject(material);
        object.Transform().SetPosition(position);
        object.AddComponent<Engine::MeshFilter>(Engine::PrimitiveMeshes::Shared(type));
        object.AddComponent<Engine::MeshRenderer>(material);
        return object;
    }

    // The size matches the 540 × 960 that the projection test gives to Screen. The list is a
    // member, so its arrays carry over from one call to the next.
    void Collect() { collector.Collect(scene, {540, 960}, Engine::Time::GameTime(), list); }

    Engine::Scene scene{"Collect"};
    Engine::Camera* camera = nullptr;
    Engine::SceneRenderCollector collector;
    Engine::RenderList list;
};

TEST_F(SceneRenderCollectorTest, ObjectsSharingMeshAndMaterialBatchTogether) {
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    // The shape repeats every 3 objects and the material every 2, so all 3 × 2 = 6 pairs occur,
    // mixed in creation order. The collector has to bring equal pairs together to reach 6 batches.
    for (int i = 0; i < 512; ++i)
        Add(shapes[i % 3], i % 2 == 0 ? "A" : "B", {static_cast<float>(i), 0, 0});
    Collect();

    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.batches.size(), 6u);
    EXPECT_EQ(list.instances.size(), 512u);
    // Running start index: each batch must begin where the one before it ended, without gaps or
    // overlaps in the instance array.
    std::uint32_t next = 0;
    for (const auto& batch : list.batches) {
        EXPECT_EQ(batch.firstInstance, next);  // contiguous, in batch order
        next += batch.instanceCount;
        // Every instance of a batch really uses that batch's mesh and material.
        for (std::uint32_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
            // The fourth column of the model matrix is the translation, and object i was placed at
            // x = i, so x gives back the creation index. Index 7, for example, must be a sphere (7
            // % 3 = 1) with material B.
            const int index = static_cast<int>(list.instances[i].model[3].x);
            EXPECT_EQ(Engine::PrimitiveMeshes::Shared(shapes[index % 3]), batch.mesh);
            EXPECT_EQ(batch.material->name, index % 2 == 0 ? "A" : "B");
        }
    }

    // A steady scene reuses the arrays: no reallocation on the next frames.
    const auto* instances = list.instances.data();
    Collect();
    Collect();
    // The data pointer would normally change if the array had been allocated anew.
    EXPECT_EQ(list.instances.data(), instances);
}

TEST_F(SceneRenderCollectorTest, OverridesBecomeInstanceValuesAndMaterialsFillTheRest) {
    auto& plain = Add(PrimitiveType::Box, "A", {1, 0, 0});
    auto& touched = Add(PrimitiveType::Box, "A", {2, 0, 0});
    Engine::MaterialPropertyBlock block;
    block.SetFloat("_ColorLerp", 1.5f);  // clamped
    block.SetColor("_Color", {1, 0, 0, 1});
    block.SetFloat("_Emission", 0.25f);
    touched.GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(block);
    (void)plain;
    Collect();

    ASSERT_EQ(list.instances.size(), 2u);
    // The two instances are told apart by their x position, so the test does not depend on their
    // order inside the batch.
    const auto& a = list.instances[0].model[3].x == 1.0f ? list.instances[0] : list.instances[1];
    const auto& b = list.instances[0].model[3].x == 2.0f ? list.instances[0] : list.instances[1];
    EXPECT_EQ(a.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(a.params.x, 0.0f);
    EXPECT_EQ(b.color, glm::vec4(1, 0, 0, 1));
    // The block does not set this colour, so it still comes from material A.
    EXPECT_EQ(b.touchedColor, glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
    // The 1.5 given above is limited to 1.
    EXPECT_EQ(b.params.x, 1.0f);
    EXPECT_EQ(b.params.y, 0.25f);
}

TEST_F(SceneRenderCollectorTest, SkipsInactiveDisabledMaskedAndMeshlessObjects) {
    Add(PrimitiveType::Box, "A").SetActive(false);
    Add(PrimitiveType::Box, "A").GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    auto& masked = Add(PrimitiveType::Box, "A");
    masked.SetLayer(5);
    auto& empty = scene.CreateGameObject("Empty");
    empty.AddComponent<Engine::MeshFilter>();
    empty.AddComponent<Engine::MeshRenderer>("A");
    Add(PrimitiveType::Box, "A");
    // The mask has every layer but 5, which hides the masked box alone.
    camera->SetCullingMask(~Engine::LayerMask::FromLayer(5));
    Collect();
    // Of the five objects only the last box is active, enabled, on a visible layer and has a mesh.
    EXPECT_EQ(list.instances.size(), 1u);

    // No active camera: nothing to draw.
    camera->SetEnabled(false);
    Collect();
    EXPECT_TRUE(list.passes.empty());
}

TEST_F(SceneRenderCollectorTest, UnknownMaterialDrawsWithDefaultAndIsReportedOnce) {
    Testing::LogCapture log;
    Add(PrimitiveType::Box, "Missing");
    Add(PrimitiveType::Box, "Missing");
    Collect();
    // Two objects over two collections meet the unknown name four times, yet the log below holds a
    // single warning.
    Collect();
    ASSERT_EQ(list.batches.size(), 1u);
    // Compares addresses: the batch must point at the library's own default material, not at an
    // equal one.
    EXPECT_EQ(list.batches[0].material, &Engine::MaterialLibrary::Shared().Default());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "unknown material \"Missing\": drawn with the default material"));
}

TEST_F(SceneRenderCollectorTest, CameraMatricesMatchTheCameraOwnProjection) {
    // A turn about more than one axis, so a swapped or transposed view matrix would show in the
    // pixels.
    camera->Transform().SetRotation(Engine::LookRotation({0.2f, -0.4f, 1.0f}));
    // Both projections have to cover the same pixel area for the points to be comparable.
    Engine::Screen::SetResolution(540, 960);
    Collect();
    ASSERT_EQ(list.passes.size(), 1u);
    const auto& pass = list.passes[0];
    EXPECT_EQ(pass.viewport, (Engine::PixelRect{0, 0, 540, 960}));
    // A world point lands on the pixel the camera's own WorldToScreenPoint names.
    for (const glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-2, 2, 8)}) {
        const glm::vec4 clip = pass.projection * pass.view * glm::vec4(point, 1.0f);
        // Dividing by w gives -1 to 1, which is moved to 0 to 1 and scaled to pixels: 0 becomes
        // 0.5 and then x = 270, y = 480.
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(540, 960);
        const glm::vec3 expected = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(pixel.x, expected.x, 0.05f);
        EXPECT_NEAR(pixel.y, expected.y, 0.05f);
    }
    // The resolution is global and would carry over into later tests.
    Engine::Screen::Reset();
}

TEST_F(SceneRenderCollectorTest, ParticlesTrailsAndLightAreCollected) {
    auto& lightObject = scene.CreateGameObject("Light");
    // Almost straight down; the small z keeps the direction off the vertical, where a look
    // rotation has no definite up.
    lightObject.Transform().SetRotation(Engine::LookRotation({0, -1, 0.001f}));
    lightObject.AddComponent<Engine::Light>();

    auto& emitterObject = scene.CreateGameObject("Emitter");
    Engine::ParticleEmitterSettings settings;
    // With no automatic start and no emission rate, the five particles from Emit are the only
    // ones, and zero speed keeps them within the emitter's radius.
    settings.playOnAwake = false;
    settings.rateOverTime = 0;
    settings.startSpeed = 0;
    settings.simulationSpace = Engine::ParticleSimulationSpace::Local;
    auto& emitter = emitterObject.AddComponent<Engine::ParticleEmitter>(settings);
    emitterObject.Transform().SetPosition({10, 0, 0});
    // The point is the emitter's own world position, so the stored local positions lie around the
    // origin. Leaving out the transform would put the billboards near x = 0, applying it twice
    // near x = 20.
    emitter.Emit(5, {10, 0, 0});

    auto& trailObject = scene.CreateGameObject("Trail");
    auto& trail = trailObject.AddComponent<Engine::TrailRenderer>();
    for (int i = 0; i < 4; ++i) {
        // The trail samples on scene updates, so each step advances the clock, moves the object
        // one unit and then runs both phases.
        Engine::Time::BeginFrame(0.02, 0.02 * (i + 1));
        trailObject.Transform().SetPosition({static_cast<float>(i), 0, 0});
        scene.Update();
        scene.LateUpdate();
    }
    ASSERT_GE(trail.Points().size(), 2u);
    Collect();

    const auto& pass = list.passes.at(0);
    EXPECT_TRUE(pass.light.present);
    EXPECT_NEAR(pass.light.direction.y, -1.0f, 1e-3f);
    EXPECT_EQ(pass.particleBatchCount, 1u);
    ASSERT_EQ(list.billboards.size(), 5u);
    for (const auto& billboard : list.billboards)  // local positions brought to the world
        EXPECT_NEAR(glm::distance(billboard.center, glm::vec3(10, 0, 0)), 0.0f, settings.radius + 1e-3f);
    ASSERT_EQ(pass.ribbonCount, 1u);
    // Each trail point gives two vertices, one for each edge of the ribbon.
    EXPECT_EQ(list.ribbons[0].vertexCount, 2 * trail.Points().size());
    // The shadow projection keeps the scene inside the map's clip volume.
    const glm::vec4 p = pass.light.shadowViewProjection * glm::vec4(0, 0, 0, 1);
    EXPECT_LE(std::abs(p.x / p.w), 1.0f);
    EXPECT_LE(std::abs(p.z / p.w), 1.0f);
}

}  // namespace
