/*
 * Checks that a renderer's property overrides survive being read, changed and written back, and
 * that an instantiated object points at its template's mesh data.
 */
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyBlock, ReadSetWriteBackKeepsTheOtherOverrides) {
    Engine::Scene scene;
    Engine::GameObject& box = scene.CreateGameObject("box");
    auto& renderer = box.AddComponent<Engine::MeshRenderer>("Touchable");
    EXPECT_FALSE(renderer.HasPropertyBlock());

    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    // The default -1 tells an absent float from a stored 0.
    EXPECT_EQ(block.GetFloat("_ColorLerp", -1.0f), -1.0f);
    block.SetColor("_Color", {1, 0, 0, 1});
    block.SetFloat("_ColorLerp", 0.25f);
    renderer.SetPropertyBlock(block);

    Engine::MaterialPropertyBlock again;
    // Filling the block from the renderer first is what carries _Color along when only the float
    // is changed.
    renderer.GetPropertyBlock(again);
    again.SetFloat("_ColorLerp", 0.5f);  // overwrites, does not add a second entry
    renderer.SetPropertyBlock(again);

    EXPECT_EQ(renderer.PropertyBlock().Floats().size(), 1u);
    EXPECT_FLOAT_EQ(renderer.PropertyBlock().GetFloat("_ColorLerp"), 0.5f);
    EXPECT_EQ(renderer.PropertyBlock().GetColor("_Color"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(renderer.PropertyBlock().HasColor("_ColorLerp"));  // floats and colours are apart
    EXPECT_EQ(renderer.Material(), "Touchable");
}

TEST(MeshHolder, ClonesShareTheTemplateMesh) {
    // Templates and live objects sit in separate scenes, so the instantiation crosses from one to
    // the other.
    Engine::Scene templates("templates", Engine::SceneKind::Templates);
    Engine::Scene live;
    Engine::GameObject& original = templates.CreateGameObject("wall");
    auto mesh = std::make_shared<Engine::MeshData>();
    original.AddComponent<Engine::MeshFilter>(mesh);
    Engine::GameObject& copy = live.Instantiate(original);
    // Compares shared pointers, so an equal but separately allocated mesh would fail.
    EXPECT_EQ(copy.GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh);
}

}  // namespace
