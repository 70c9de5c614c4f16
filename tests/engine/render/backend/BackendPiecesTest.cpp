/*
 * Checks the parts of the render backend that need no GPU: generated meshes, the batching of quads
 * into runs, the backend that only records, named material properties and PNG writing. Each test
 * builds its own objects and compares results directly, without a fixture. The mesh tests work on
 * raw triangles, so they hold for whatever tessellation the generator picks. Only the image test
 * touches the disk, in a temporary folder it removes at its end.
 */
#include "engine/render/backend/Image.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "engine/render/backend/QuadBatch.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace {

using Engine::PrimitiveType;

TEST(PrimitiveMeshesTest, EveryShapeIsWellFormedWindsOutwardAndHasItsSize) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
    };
    // The sizes are full extents, not half extents. A flat shape has 0 on the axis it lacks, so
    // its bounds must be flat there too.
    const Case cases[] = {{PrimitiveType::Box, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}},
                          {PrimitiveType::Arrow, {0.5f, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::ToString(c.type));
        const Engine::MeshData mesh = Engine::PrimitiveMeshes::Create(c.type);
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        // These are assertions rather than expectations because the loop below reads three indices
        // at a time and uses them to index positions and normals; going on with bad counts would
        // read out of range.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(mesh.indices[t + k], mesh.positions.size());
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
            const glm::vec3 d = mesh.positions[mesh.indices[t + 2]];
            const glm::vec3 face = glm::cross(b - a, d - a);
            // The cross product's length is twice the triangle's area. Near zero it has no usable
            // direction, so the winding test below would only measure rounding noise.
            if (glm::length(face) < 1e-7f)
                continue;  // the poles' slivers
            // Faces and the vertex normals agree (counter-clockwise seen from outside).
            const glm::vec3 n = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                                mesh.normals[mesh.indices[t + 2]];
            // Only the sign matters, so neither the face vector nor the summed normals need
            // normalising. Summing all three corners keeps the test meaningful on curved shapes,
            // where a single vertex normal leans away from the face.
            EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
        }
        EXPECT_NEAR(mesh.bounds.Size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(mesh.bounds.Size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(mesh.bounds.Size().z, c.size.z, 1e-4f);
    }
    EXPECT_EQ(Engine::PrimitiveMeshes::Shared(PrimitiveType::Box),
              Engine::PrimitiveMeshes::Shared(PrimitiveType::Box));
    // Parsing accepts "Cube" as another name for the box and a lower-case spelling of the capsule;
    // an unknown name gives an empty result, not a default shape.
    EXPECT_EQ(Engine::ParsePrimitiveType("Cube"), PrimitiveType::Box);
    EXPECT_EQ(Engine::ParsePrimitiveType("capsule"), PrimitiveType::Capsule);
    EXPECT_FALSE(Engine::ParsePrimitiveType("torus"));
}

// A chamfered box must stay closed (a gap between its faces shows as a seam), wind outward, keep
// its size, and cut its edges by the same width on every side, however long the box.
TEST(PrimitiveMeshesTest, BevelledBoxIsClosedWindsOutwardAndChamfersEvenly) {
    const glm::vec3 size{3.0f, 0.5f, 1.0f};
    const float bevel = 0.05f;
    const Engine::MeshData mesh = Engine::PrimitiveMeshes::BevelledBox(size, bevel);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_NEAR(mesh.bounds.Size().x, size.x, 1e-5f);
    EXPECT_NEAR(mesh.bounds.Size().y, size.y, 1e-5f);
    EXPECT_NEAR(mesh.bounds.Size().z, size.z, 1e-5f);
    // Every edge, taken by its two end positions, belongs to exactly two triangles, once each way.
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
    // Edges are keyed by position, not by index, because faces with different normals need their
    // own copies of a shared corner. The floats are compared exactly, so neighbouring faces must
    // compute the same corner to the same value, or the edge counts as open.
    auto key = [](glm::vec3 p) { return std::array<float, 3>{p.x, p.y, p.z}; };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // Unlike the round shapes above, a bevelled box has no excuse for slivers, so a triangle
        // without area stops the test.
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
        EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[t]]), 0.0f) << "triangle " << t / 3;
        // The box is convex and centred on the origin, so the vector from the origin to a
        // triangle's centre points outward. This catches a face whose winding and normal are both
        // reversed, which the check above would accept.
        EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inward";
        const glm::vec3 corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k)
            ++edges[{key(corners[k]), key(corners[(k + 1) % 3])}];
    }
    for (const auto& [edge, count] : edges) {
        // A directed edge seen twice means two triangles run along it the same way, so one of them
        // is flipped or duplicated.
        EXPECT_EQ(count, 1);
        const auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open edge";
    }
    // The flat top reaches the chamfer at the bevel's width from the box's sides, on both axes.
    float topX = 0.0f;
    float topZ = 0.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Only the flat top has a normal this close to straight up; the chamfers' normals tilt
        // away, so their vertices, which reach further out, are left out of the maximum.
        if (mesh.normals[i].y > 0.999f) {
            topX = std::max(topX, mesh.positions[i].x);
            topZ = std::max(topZ, mesh.positions[i].z);
        }
    }
    // With a 3 × 1 footprint and a bevel of 0.05 the top ends at x = 1.45 and z = 0.45. A bevel
    // scaled with the box would cut more from the long axis than from the short one.
    EXPECT_NEAR(topX, size.x / 2 - bevel, 1e-5f);
    EXPECT_NEAR(topZ, size.z / 2 - bevel, 1e-5f);
    // No bevel: the plain box of that size.
    const Engine::MeshData plain = Engine::PrimitiveMeshes::BevelledBox(size, 0.0f);
    // Six faces with four corners of their own make 24 vertices; a chamfer would add more.
    EXPECT_EQ(plain.positions.size(), 24u);
    EXPECT_NEAR(plain.bounds.Size().x, size.x, 1e-5f);
}

// The five quads fall into runs of 2, 1, 1 and 1: two without a texture, one with the atlas, one
// with the atlas under a scissor, and one after the scissor is lifted. The last matches the second
// run's state but cannot join it, since runs keep the drawing order.
TEST(QuadListTest, RunsSplitOnTextureOrScissorChangesOnly) {
    Engine::QuadList quads;
    const Engine::TextureHandle atlas{3};
    Engine::SpriteQuad first;
    first.max = {10, 20};
    quads.Add(first);
    quads.Add(Engine::SpriteQuad{});
    quads.Add(Engine::SpriteQuad{.texture = atlas});
    quads.SetScissor(Engine::PixelRect{0, 0, 100, 100});
    quads.Add(Engine::SpriteQuad{.texture = atlas});
    quads.SetScissor(std::nullopt);
    quads.Add(Engine::SpriteQuad{.texture = atlas});

    ASSERT_EQ(quads.QuadCount(), 5u);
    ASSERT_EQ(quads.Runs().size(), 4u);
    EXPECT_EQ(quads.Runs()[0].quadCount, 2u);
    EXPECT_EQ(quads.Runs()[1].texture, atlas);
    EXPECT_TRUE(quads.Runs()[2].scissor.has_value());
    EXPECT_EQ(quads.Runs()[3].firstQuad, 4u);
    // Corners run bottom-left, bottom-right, top-right, top-left with the matching texture corners.
    const auto& v = quads.Vertices();
    // Each quad adds four vertices, so indices 0 to 3 belong to the first one, which spans (0, 0)
    // to (10, 20). Its v coordinate is 1 at the bottom and 0 at the top, which suits images stored
    // from the top row.
    EXPECT_EQ(v[1].position, glm::vec2(10, 0));
    EXPECT_EQ(v[2].position, glm::vec2(10, 20));
    EXPECT_EQ(v[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(v[2].uv, glm::vec2(1, 0));
}

TEST(NullRenderBackendTest, KeepsTheFrameQuadsAndHandsOutTextures) {
    Engine::NullRenderBackend backend;
    backend.BeginFrame({540, 960});
    const auto texture = backend.Quads().CreateTexture(8, 4, Engine::TextureFormat::Alpha8, nullptr);
    backend.Quads().Draw(Engine::SpriteQuad{.texture = texture});
    backend.EndFrame();
    EXPECT_EQ(backend.Stats().frame, 1);
    EXPECT_EQ(backend.Stats().quads, 1);
    // The quad is counted although nothing is drawn, so code can be tested for what it submits
    // without a GL context.
    EXPECT_EQ(backend.Stats().drawCalls, 0);
    EXPECT_EQ(backend.TextureSize(texture), glm::ivec2(8, 4));
    EXPECT_NE(backend.CreateRenderTexture(2, 2), texture);
    Engine::Image image;
    EXPECT_FALSE(backend.ReadPixels(image));
    // The quads of a finished frame stay readable until the next BeginFrame, which empties the
    // list.
    backend.BeginFrame({540, 960});
    EXPECT_EQ(backend.FrameQuads().QuadCount(), 0u);
}

TEST(MaterialTest, NamedPropertiesMapToTheShaderFieldsAndOthersAreKept) {
    Engine::Material m;
    m.SetFloat("_ColorLerp", 0.5f);
    m.SetColor("_TouchedColor", {1, 0, 0, 1});
    m.SetFloat("_Custom", 2.0f);
    m.SetFloat("_Custom", 3.0f);
    EXPECT_EQ(m.colorLerp, 0.5f);
    EXPECT_EQ(m.touchedColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(m.GetFloat("_Custom"), 3.0f);
    // Setting the same unknown name twice overwrites the entry instead of adding a second, and the
    // known name above does not land in this list at all.
    EXPECT_EQ(m.otherFloats.size(), 1u);
    EXPECT_EQ(m.GetFloat("_Nothing", -1.0f), -1.0f);
}

TEST(ImageTest, PngIsWrittenWholeOrNotAtAll) {
    Engine::Image image;
    image.Resize(3, 2);
    image.rgba[0] = 255;  // top-left red
    // With two rows, one flip moves the red pixel to the bottom row and the second must bring it
    // back.
    image.FlipRows();
    image.FlipRows();
    EXPECT_EQ(image.At(0, 0).r, 255);

    const auto dir = std::filesystem::temp_directory_path() / "varnel_image_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "a.png").string();
    auto written = Engine::WritePng(image, path);
    ASSERT_TRUE(written.Ok()) << written.Error();
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a non-text byte followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // No file with the .partial suffix may be left beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

    // Both refusals must come back as a failed result: a target folder that does not exist, which
    // the writer does not create, and an image without pixels.
    EXPECT_FALSE(Engine::WritePng(image, (dir / "missing" / "b.png").string()).Ok());
    EXPECT_FALSE(Engine::WritePng(Engine::Image{}, path).Ok());
    std::filesystem::remove_all(dir);
}

}  // namespace
