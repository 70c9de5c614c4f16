/*
 * Converts points between screen pixels and an element's own space, always passing through the
 * root canvas's space, where RectTransform's matrices end.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                        const Camera*, glm::vec2& localPoint) {
    Canvas* canvas = rect.RootCanvas();
    if (canvas == nullptr)
        return false;
    return rect.CanvasToLocal(canvas->ScreenToCanvas(screenPoint), localPoint);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                  const Camera* camera) {
    glm::vec2 local;
    // The test runs in the element's own space, so rotation and scale are accounted for. `local`
    // has no value until the conversion succeeds, so that must come first.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

glm::vec2 LocalPointToScreenPoint(const RectTransform& rect, const glm::vec2& localPoint) {
    Canvas* canvas = rect.RootCanvas();
    const glm::vec2 canvasPoint = rect.LocalToCanvas(localPoint);
    // Without a canvas the point is returned unconverted.
    return canvas != nullptr ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
}

}  // namespace Engine::UI::RectTransformUtility
