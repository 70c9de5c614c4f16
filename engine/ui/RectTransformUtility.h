#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Camera;
}  // namespace Engine

namespace Engine::UI {

class RectTransform;

// Screen positions (pixels, origin lower-left) against screen elements. Canvases are drawn in
// screen space, so the camera argument names the canvas's camera but does not change the result.
namespace RectTransformUtility {

// The point in the element's own space (its pivot is the origin) under `screenPoint`. False when
// the element is on no canvas or is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                        const Camera* camera, glm::vec2& localPoint);

bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                  const Camera* camera = nullptr);

// The screen position (pixels) of a point of the element's own space.
glm::vec2 LocalPointToScreenPoint(const RectTransform& rect, const glm::vec2& localPoint);

}  // namespace RectTransformUtility

}  // namespace Engine::UI
