#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class Camera;
}  // namespace Engine

namespace Engine::UI {

class CanvasScaler;

// The root of a tree of screen elements, drawn over the screen. Its object carries the root
// RectTransform, which covers the whole canvas; a CanvasScaler on the same object maps canvas
// units onto pixels. Canvases draw and take input in ascending SortingOrder (higher on top).
//
// A Canvas on an object below another canvas is part of that canvas (no separate sorting).
class Canvas : public ComponentT<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The camera that sees the screen this canvas covers; the canvas is drawn in screen space
    // whatever it is. May be null.
    Camera* WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    // True when no canvas sits above this one.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();

    // Pixels per canvas unit (from the scaler on this object; 1 without one).
    float ScaleFactor() const;
    CanvasScaler* Scaler() const;
    // The screen in pixels (Engine::Screen), and the canvas in its own units.
    glm::vec2 PixelSize() const;
    glm::vec2 Size() const;

    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * ScaleFactor(); }
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / ScaleFactor(); }

    // Enabled root canvases of every live scene, in ascending sorting order (ties: the order in
    // which they were enabled).
    static std::vector<Canvas*> ActiveRootCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    Camera* _worldCamera = nullptr;
};

}  // namespace Engine::UI
