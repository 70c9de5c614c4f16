/*
 * Checks the derived data of a mesh, its vertex normals and bounds, on small hand-made meshes
 * whose results can be worked out on paper. Positions and indices are filled in directly, and the
 * recalculation has to be called before the results are read.
 */
#include "engine/geometry/MeshData.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Engine::MeshData;

TEST(MeshDataTest, NormalsFollowTheWindingAndAverageByArea) {
    // Two faces around a shared edge along x: a big one facing +Y and a small one facing +Z.
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, -4}, {0, 1, 0}, {5, 5, 5}};
    // The cross products of the edges are (0, 4, 0) and (0, 0, 1), twice the areas 2 and 0.5.
    // Their sum (0, 4, 1) gives the direction at shared corners 0 and 1.
    mesh.indices = {0, 1, 2, 0, 1, 3};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 5u);
    EXPECT_EQ(mesh.normals[2], glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.normals[3], glm::vec3(0, 0, 1));
    // Shared corners lean towards the face with four times the area.
    const glm::vec3 shared = glm::normalize(glm::vec3(0, 4, 1));
    EXPECT_NEAR(glm::length(mesh.normals[0] - shared), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(mesh.normals[1] - shared), 0.0f, 1e-6f);
    EXPECT_EQ(mesh.normals[4], glm::vec3(0)) << "a vertex no triangle uses has no normal";
}

TEST(MeshDataTest, NormalsSkipDegenerateAndOutOfRangeTriangles) {
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Three kinds of bad input: a triangle of collinear points, one with index 7 where only 3
    // positions exist, and a lone trailing index that completes no triangle.
    mesh.indices = {0, 1, 2, 0, 1, 7, 1};
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals, std::vector<glm::vec3>(3, glm::vec3(0)));
}

TEST(MeshDataTest, BoundsEncloseEveryPositionAndAreZeroWhenEmpty) {
    MeshData mesh;
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds, Engine::Bounds{});
    mesh.positions = {{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}};
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Min(), glm::vec3(-1, -5, -7));
    EXPECT_EQ(mesh.bounds.Max(), glm::vec3(4, 2, 6));
    // The midpoint of the extremes, for example (-1 + 4) / 2 = 1.5 along x, and not the average of
    // the points.
    EXPECT_EQ(mesh.bounds.center, glm::vec3(1.5f, -1.5f, -0.5f));
    EXPECT_TRUE(mesh.bounds.Contains({0, 0, 0}));
    EXPECT_FALSE(mesh.bounds.Contains({0, 3, 0}));
    // Clear has to reset the bounds as well, since no recalculation follows it.
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_EQ(mesh.bounds, Engine::Bounds{});
}

}  // namespace
