#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// An axis-aligned rectangle: its corner with the smallest coordinates and its size. In screen
// pixels the origin is the bottom-left corner of the screen and y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included on the minimum side, excluded on the maximum side, so that rectangles that
    // tile the screen never both claim a point.
    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
