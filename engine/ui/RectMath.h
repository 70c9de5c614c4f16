#pragma once

#include "engine/render/Rect.h"

#include <glm/glm.hpp>

namespace Engine::UI {

// Small helpers over Engine::Rect that layout code uses.
inline glm::vec2 MaxCorner(const Rect& rect) {
    return {rect.XMax(), rect.YMax()};
}
inline Rect RectFromMinMax(const glm::vec2& min, const glm::vec2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}
// The point at normalised coordinates (0, 0 = minimum corner; 1, 1 = maximum corner).
inline glm::vec2 PointInRect(const Rect& rect, const glm::vec2& normalized) {
    return {rect.x + rect.width * normalized.x, rect.y + rect.height * normalized.y};
}
// Edges included on every side: a point on the maximum edge of an element still hits it.
inline bool ContainsInclusive(const Rect& rect, const glm::vec2& point) {
    return point.x >= rect.x && point.x <= rect.XMax() && point.y >= rect.y && point.y <= rect.YMax();
}

}  // namespace Engine::UI
