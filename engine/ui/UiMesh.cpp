/*
 * Appends quads and fans to an indexed triangle mesh and sums the area of its triangles. Each
 * shape's indices start at the vertex count found on entry, so earlier shapes stay untouched.
 */
#include "engine/ui/UiMesh.h"
#include "engine/ui/RectMath.h"

#include <cmath>

namespace Engine::UI {

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, const Color& color) {
    const glm::vec2 corners[4] = {rect.Min(), {rect.x, rect.YMax()}, MaxCorner(rect), {rect.XMax(), rect.y}};
    const glm::vec2 uvs[4] = {uv.Min(), {uv.x, uv.YMax()}, MaxCorner(uv), {uv.XMax(), uv.y}};
    AddQuad(corners, uvs, color);
}

void UiMesh::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], uvs[i], color});
    // With 4 vertices present this adds 4, 5, 6, 6, 7, 4. UiRenderer::Draw looks for this exact
    // order to draw one quad instead of two triangles.
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UiMesh::AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
                    const Color& color) {
    if (points.size() < 3 || uvs.size() != points.size())
        return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices.push_back({points[i], uvs[i], color});
    // Five points give (0,1,2), (0,2,3), (0,3,4) past `base`.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

float UiMesh::Area() const {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = vertices[indices[i]].position;
        const glm::vec2 b = vertices[indices[i + 1]].position;
        const glm::vec2 c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes winding irrelevant, and
        // overlapping triangles count twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace Engine::UI
