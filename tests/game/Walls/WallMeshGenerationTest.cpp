/*
 * Checks the mesh built for curved walls: runs that turn about the y axis and are made of flat
 * quads. The tests call Init with one or more runs, then read vertices, indices, texture
 * coordinates and normals from the mesh, or drop a ball on it in a physics world. Most
 * expectations come from one quarter ring of radius 5, so its counts and coordinates recur
 * throughout. The mesh object is shared with the mesh holder and the collider and is refilled in
 * place on a later Init. The last test covers copies made from a template, which must not share a
 * mesh.
 */
#include "game/Walls/WallMeshGeneration.h"

#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

// Leaves room for float rounding in the sines and cosines at coordinates of this size.
constexpr float Tolerance = 1e-4f;

// Four segments over 90 degrees put a joint every 22.5 degrees. Position 5 and thickness 1 give
// the radii 4.5 and 5.5, and the wall stands from y = 0 to y = 2. The flag adds the two end faces:
// 12 quads without them, 14 with.
WallMeshData QuarterRing(bool ends) {
    WallMeshData run;
    run.segments = 4;
    run.angle = 90.0f;
    run.position = {5, 0, 0};
    run.thickness = 1.0f;
    run.height = 2.0f;
    run.drawStart = ends;
    run.drawEnd = ends;
    return run;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// The distance from the y axis, with height left out, so top and bottom corners of the same side
// give the same value.
float Radius(const glm::vec3& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// The unit normal of triangle t, by the engine's winding rule.
glm::vec3 FaceNormal(const Engine::MeshData& mesh, std::size_t t) {
    const glm::vec3& a = mesh.positions[mesh.indices[t * 3]];
    const glm::vec3& b = mesh.positions[mesh.indices[t * 3 + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[t * 3 + 2]];
    // A triangle without area has no normal and would give NaN here, so this suits only runs that
    // have a real radius.
    return glm::normalize(glm::cross(b - a, c - a));
}

// The mean of a quad's four corners (quad q owns vertices 4q..4q+3).
glm::vec3 QuadCentre(const Engine::MeshData& mesh, std::size_t q) {
    glm::vec3 sum(0.0f);
    // Quads share no vertices, so the four corners lie next to each other and no index lookup is
    // needed.
    for (std::size_t i = 0; i < 4; ++i)
        sum += mesh.positions[q * 4 + i];
    return sum * 0.25f;
}

class WallMesh : public testing::Test {
protected:
    WallMesh() {
        // The mesh holder and the collider are added before the generator, which shares its mesh
        // with them as soon as it is created; the first test relies on this without calling Init.
        wall.AddComponent<Engine::MeshFilter>();
        collider = &wall.AddComponent<Engine::MeshCollider>();
        generator = &wall.AddComponent<WallMeshGeneration>();
    }

    const Engine::MeshData& Mesh() const { return *generator->Mesh(); }

    Engine::Scene scene;
    // Initialised from the scene, so it has to stay declared after it.
    Engine::GameObject& wall = scene.CreateGameObject("wall");
    Engine::MeshCollider* collider = nullptr;
    WallMeshGeneration* generator = nullptr;
};

TEST_F(WallMesh, AtCreationAnEmptyMeshIsSharedWithTheMeshHolderAndTheCollider) {
    ASSERT_NE(generator->Mesh(), nullptr);
    EXPECT_EQ(wall.GetComponent<Engine::MeshFilter>()->SharedMesh(), generator->Mesh());
    EXPECT_EQ(collider->SharedMesh(), generator->Mesh());
    EXPECT_EQ(Mesh().VertexCount(), 0u);
}

// A small ball dropped onto the middle of the quarter ring's top face, in a world with gravity.
class WallCollision : public WallMesh {
protected:
    Engine::Rigidbody& DropBall() {
        Engine::GameObject& ball = scene.CreateGameObject("ball");
        const float a = glm::radians(45.0f);
        // Half way round the quarter turn and in the middle of the wall's thickness: about (3.54,
        // 3, -3.54). With a radius of 0.2 the ball starts 0.8 above a top face at y = 2.
        ball.Transform().SetPosition({5.0f * std::cos(a), 3.0f, -5.0f * std::sin(a)});
        ball.AddComponent<Engine::SphereCollider>(0.2f);
        return ball.AddComponent<Engine::Rigidbody>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(0.02f);
    }
    // As a member of the derived fixture it is destroyed before the scene it was built on.
    Engine::PhysicsWorld world{scene};
};

TEST_F(WallCollision, TheGeneratedMeshIsWhatTheBallLandsOn) {
    const WallMeshData run = QuarterRing(true);
    generator->Init(std::span(&run, 1), true);
    EXPECT_TRUE(collider->Enabled());
    Engine::Rigidbody& ball = DropBall();
    Steps(100);
    // After 100 steps of 0.02 s, two seconds, the ball rests with its centre one radius above the
    // top face: 2 + 0.2 = 2.2.
    EXPECT_NEAR(ball.Position().y, 2.2f, 0.05f);
}

TEST_F(WallCollision, WithoutTheColliderTheWallStaysVisibleAndTheBallFallsThrough) {
    const WallMeshData run = QuarterRing(true);
    generator->Init(std::span(&run, 1), false);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(wall.GetComponent<Engine::MeshFilter>()->SharedMesh(), generator->Mesh());
    // The full quarter ring with both ends, 14 quads of 4 vertices, is still built; only the
    // collider is switched off.
    EXPECT_EQ(Mesh().VertexCount(), 56u);
    Engine::Rigidbody& ball = DropBall();
    Steps(100);
    EXPECT_LT(ball.Position().y, 0.0f);
}

TEST_F(WallCollision, ARebuiltWallCollidesWithItsNewShape) {
    const WallMeshData low = QuarterRing(true);
    generator->Init(std::span(&low, 1), true);
    // Lets the world see the first shape before it is replaced, so the test would notice if the
    // old one were kept.
    Steps(1);
    WallMeshData high = low;
    // The second wall is 1 high where the first was 2, so the ball must come to rest at 1 + 0.2 =
    // 1.2; with the old shape it would stop at 2.2.
    high.height = 1.0f;
    generator->Init(std::span(&high, 1), true);
    Engine::Rigidbody& ball = DropBall();
    Steps(100);
    EXPECT_NEAR(ball.Position().y, 1.2f, 0.05f);
}

TEST_F(WallMesh, AQuarterRingIsTwelveQuadsBetweenTheRadiiAndTwoHigh) {
    const WallMeshData run = QuarterRing(false);
    generator->Init(std::span(&run, 1), true);
    const Engine::MeshData& mesh = Mesh();

    // Four segments with an inner, a top and an outer quad make 12 quads, hence 48 vertices and 24
    // triangles. The run has no underside.
    ASSERT_EQ(mesh.VertexCount(), 48u);
    EXPECT_EQ(mesh.TriangleCount(), 24u);
    EXPECT_EQ(mesh.normals.size(), 48u);
    for (const glm::vec3& p : mesh.positions) {
        const float r = Radius(p);
        // A vertex must lie on one of the two radii, 5 - 0.5 or 5 + 0.5, and at the foot or the
        // top, never in between.
        EXPECT_TRUE(std::abs(r - 4.5f) < Tolerance || std::abs(r - 5.5f) < Tolerance) << r;
        EXPECT_TRUE(std::abs(p.y) < Tolerance || std::abs(p.y - 2.0f) < Tolerance) << p.y;
    }
    // The run turns from +x towards -z (a positive turn about +y).
    ExpectNear(mesh.bounds.Min(), {0, 0, -5.5f});
    ExpectNear(mesh.bounds.Max(), {5.5f, 2, 0});
    EXPECT_EQ(generator->MeshDatas().size(), 1u);
}

TEST_F(WallMesh, VerticesTrianglesAndTextureCoordinatesComeInTheOrderOfTheFaces) {
    const WallMeshData run = QuarterRing(true);
    generator->Init(std::span(&run, 1), true);
    const Engine::MeshData& mesh = Mesh();
    ASSERT_EQ(mesh.VertexCount(), 14u * 4u);  // start, 4 x (inner, top, outer), end

    // Start face: outer bottom, inner bottom, inner top, outer top.
    ExpectNear(mesh.positions[0], {5.5f, 0, 0});
    ExpectNear(mesh.positions[1], {4.5f, 0, 0});
    ExpectNear(mesh.positions[2], {4.5f, 2, 0});
    ExpectNear(mesh.positions[3], {5.5f, 2, 0});
    // First inner face: from the start's inner edge to the first joint's, 22.5 degrees on.
    const float c = std::cos(glm::radians(22.5f));
    const float s = std::sin(glm::radians(22.5f));
    ExpectNear(mesh.positions[4], {4.5f, 0, 0});
    // A joint at angle a lies at (r cos a, y, -r sin a); at 22.5 degrees and radius 4.5 that is
    // about (4.16, 0, -1.72).
    ExpectNear(mesh.positions[5], {4.5f * c, 0, -4.5f * s});
    ExpectNear(mesh.positions[6], {4.5f * c, 2, -4.5f * s});
    ExpectNear(mesh.positions[7], {4.5f, 2, 0});
    // End face: inner bottom, outer bottom at the end of the quarter turn.
    ExpectNear(mesh.positions[52], {0, 0, -4.5f});
    ExpectNear(mesh.positions[53], {0, 0, -5.5f});

    // Each quad carries the whole texture square, which is one reason why neighbouring quads
    // cannot share corners.
    const std::vector<glm::vec2> quadUvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_EQ(mesh.uvs.size(), mesh.VertexCount());
    for (std::size_t q = 0; q < 14; ++q) {
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(mesh.uvs[q * 4 + i], quadUvs[i]);
        const auto base = static_cast<std::uint32_t>(q * 4);
        // Both triangles run backwards through the corners so that they face outwards. Quad 1
        // starts at vertex 4 and has the indices 6, 5, 4, 7, 6, 4.
        const std::vector<std::uint32_t> expected = {base + 2, base + 1, base, base + 3, base + 2, base};
        EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin() + static_cast<std::ptrdiff_t>(q * 6),
                                             mesh.indices.begin() + static_cast<std::ptrdiff_t>(q * 6 + 6)),
                  expected)
            << "quad " << q;
    }
}

TEST_F(WallMesh, EveryFaceLooksOutOfTheWall) {
    const WallMeshData run = QuarterRing(true);
    generator->Init(std::span(&run, 1), true);
    const Engine::MeshData& mesh = Mesh();
    ASSERT_EQ(mesh.TriangleCount(), 28u);

    auto expectFacing = [&](std::size_t quad, const glm::vec3& outward, const char* what) {
        // Quad q owns the triangles 2q and 2q + 1. A dot product above 0.99 keeps the normal
        // within about 8 degrees of the expected direction.
        for (std::size_t t = quad * 2; t < quad * 2 + 2; ++t)
            EXPECT_GT(glm::dot(FaceNormal(mesh, t), outward), 0.99f) << what << " quad " << quad;
    };
    expectFacing(0, {0, 0, 1}, "start");  // the run leaves towards -z
    for (std::size_t joint = 0; joint < 4; ++joint) {
        // Quad 0 is the start face and each segment adds three, so joint 2 owns quads 7, 8 and 9:
        // inner, top and outer.
        const std::size_t first = 1 + joint * 3;
        // The top quad's centre lies at the middle angle of its segment, so once the height is
        // removed it gives the outward direction there.
        glm::vec3 radial = QuadCentre(mesh, first + 1);
        radial.y = 0.0f;
        radial = glm::normalize(radial);
        // Side faces are flat chords: their normal is radial at the chord's middle.
        expectFacing(first, -radial, "inner");
        expectFacing(first + 1, {0, 1, 0}, "top");
        expectFacing(first + 2, radial, "outer");
    }
    expectFacing(13, {-1, 0, 0}, "end");  // the run arrives heading towards -x
}

TEST_F(WallMesh, AOneSegmentRunTurnsItsEndFacesAQuarterTurn) {
    WallMeshData run;
    run.segments = 1;
    run.angle = 90.0f;
    run.position = {5, 0, 0};
    run.thickness = 1.0f;
    run.height = 1.0f;
    // The end face is not asked for, which leaves four quads and 16 vertices.
    run.drawStart = true;
    generator->Init(std::span(&run, 1), true);
    const Engine::MeshData& mesh = Mesh();
    ASSERT_EQ(mesh.VertexCount(), 16u);  // start face, inner, top, outer
    // Without the quarter turn the outer corner would be at (5.5, 0, 0); its offset (0.5, 0, 0)
    // turned by 90 degrees becomes (0, 0, -0.5).
    ExpectNear(mesh.positions[0], {5, 0, -0.5f});
    ExpectNear(mesh.positions[1], {5, 0, 0.5f});
    // The last joint is turned back by a quarter: offsets along the tangent at the end.
    ExpectNear(mesh.positions[5], {-0.5f, 0, -5});  // inner bottom of the far end
}

TEST_F(WallMesh, AngleDeltasTurnOnlyTheStartAndEndFaces) {
    WallMeshData run = QuarterRing(true);
    // On a run of several segments the start face stays radial by default; this delta gives it the
    // turn that a one-segment run gets by itself.
    run.startingAngleDelta = 90.0f;
    run.lastAngleDelta = -90.0f;
    generator->Init(std::span(&run, 1), true);
    const Engine::MeshData& mesh = Mesh();
    // The start offset (0.5, 0, 0) turned by 90 degrees about +y is (0, 0, -0.5).
    ExpectNear(mesh.positions[0], {5, 0, -0.5f});
    ExpectNear(mesh.positions[1], {5, 0, 0.5f});
    // Middle joints stay radial.
    const float c = std::cos(glm::radians(22.5f));
    const float s = std::sin(glm::radians(22.5f));
    ExpectNear(mesh.positions[5], {4.5f * c, 0, -4.5f * s});
}

TEST_F(WallMesh, RunsWithoutSegmentsAndEmptyInitsLeaveAnEmptyMesh) {
    // Drawing both ends is switched on here, so a run with zero or negative segments must leave
    // out its end faces as well.
    WallMeshData none = QuarterRing(true);
    none.segments = 0;
    WallMeshData negative = none;
    negative.segments = -3;
    const WallMeshData runs[] = {none, negative};
    generator->Init(runs, true);
    EXPECT_EQ(Mesh().VertexCount(), 0u);

    const WallMeshData ring = QuarterRing(false);
    generator->Init(std::span(&ring, 1), true);
    ASSERT_EQ(Mesh().VertexCount(), 48u);
    // The plain pointer is kept only to compare addresses; it does not keep the mesh alive.
    const auto* before = generator->Mesh().get();
    generator->Init({}, true);
    EXPECT_EQ(generator->Mesh().get(), before);  // rebuilt in place: holders keep their pointer
    EXPECT_EQ(Mesh().VertexCount(), 0u);
    EXPECT_EQ(Mesh().TriangleCount(), 0u);
    EXPECT_TRUE(generator->MeshDatas().empty());
}

TEST_F(WallMesh, RunsFollowOneAnother) {
    WallMeshData second = QuarterRing(false);
    // The position gives both the radius and the starting direction: this run starts on +z at
    // radius 8, with its inner side at 7.5. Its first vertex comes after the 12 x 4 = 48 of the
    // first run.
    second.position = {0, 0, 8};
    second.segments = 2;
    const WallMeshData runs[] = {QuarterRing(false), second};
    generator->Init(runs, true);
    ASSERT_EQ(Mesh().VertexCount(), (12u + 6u) * 4u);
    ExpectNear(Mesh().positions[48], {0, 0, 7.5f});  // the second run's first inner face
}

TEST_F(WallMesh, ARunCentredOnTheAxisCollapsesWithoutNaNs) {
    WallMeshData run = QuarterRing(true);
    // At radius 0 there is no direction from the axis to the wall, and normalising a zero vector
    // would spread NaN through the vertices.
    run.position = {0, 0, 0};
    generator->Init(std::span(&run, 1), true);
    for (const glm::vec3& p : Mesh().positions)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(WallMeshClone, EachSpawnedWallBuildsItsOwnMeshFromTheTemplateRuns) {
    Engine::Scene templates("templates", Engine::SceneKind::Templates);
    Engine::Scene live;
    Engine::GameObject& original = templates.CreateGameObject("wall");
    original.AddComponent<Engine::MeshFilter>();
    // The template holds the runs themselves, so a copy can build its mesh from them without a
    // call to Init. There is no collider on this object, and the generator has to cope with that.
    original.AddComponent<WallMeshGeneration>(std::vector<WallMeshData>{QuarterRing(false)}, true);

    Engine::GameObject& first = live.Instantiate(original);
    Engine::GameObject& second = live.Instantiate(original);
    auto* a = first.GetComponent<WallMeshGeneration>();
    auto* b = second.GetComponent<WallMeshGeneration>();
    ASSERT_NE(a->Mesh(), nullptr);
    // With a shared mesh, rebuilding one wall in place would change the other one too.
    EXPECT_NE(a->Mesh(), b->Mesh());
    EXPECT_EQ(a->Mesh()->VertexCount(), 48u);
    EXPECT_EQ(first.GetComponent<Engine::MeshFilter>()->SharedMesh(), a->Mesh());

    const WallMeshData other[] = {QuarterRing(true)};
    // This run has both end faces, so the first wall's mesh grows to 56 vertices while the second
    // must keep its 48.
    a->Init(other, true);
    EXPECT_EQ(b->Mesh()->VertexCount(), 48u);  // the other spawn is untouched
}

}  // namespace
