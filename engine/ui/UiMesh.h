#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiTexture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::UI {

struct UiVertex {
    glm::vec2 position{0.0f};  // the element's own space, or screen pixels once placed
    glm::vec2 uv{0.0f};        // texture coordinates, 0..1, v up
    Color color = Color::White();
};

// Triangles a graphic draws, indices into its vertices, three per triangle.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }

    // Two triangles over `rect` mapping onto `uv`.
    void AddQuad(const Rect& rect, const Rect& uv, const Color& color);
    // A quad from four corners (lower-left, upper-left, upper-right, lower-right) and their uvs.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color);
    // A fan around the first point.
    void AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, const Color& color);

    // Area covered by the triangles (for tests and fill checks).
    float Area() const;
};

// Triangles that sample one texture.
struct UiDrawBatch {
    std::shared_ptr<const UiTexture> texture;
    UiMesh mesh;
};

}  // namespace Engine::UI
