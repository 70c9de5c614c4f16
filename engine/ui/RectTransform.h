#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine::UI {

class Canvas;

// The rectangle of a screen element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0, 0 = its minimum corner, 1, 1 = its maximum
// corner); the pivot is a fraction of this rectangle; the anchored position is where the pivot sits
// relative to the anchor reference point; the size delta is what the size adds to the anchors' span.
// Units are canvas units (reference pixels), y grows upwards.
//
// Position and size come from here; rotation (about z) and scale (x, y) come from the object's
// Transform, applied about the pivot. The Transform's position is not used by screen elements.
// A root canvas drives its own rectangle: it covers the whole canvas.
class RectTransform : public ComponentT<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& value) { _anchorMin = value; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& value) { _anchorMax = value; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& value) { _pivot = value; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& value) { _anchoredPosition = value; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& value) { _sizeDelta = value; }

    // Offsets of the lower-left and upper-right corners from their anchors. Setting one moves that
    // corner only (the anchored position and size delta follow).
    glm::vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void SetOffsetMin(const glm::vec2& value);
    glm::vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }
    void SetOffsetMax(const glm::vec2& value);

    // Makes the rectangle `size` long on that axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this element's own space: the pivot is the origin.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }

    // The RectTransform of the parent object; null for a root or under a plain object.
    RectTransform* ParentRect() const;
    // The parent's rectangle in the parent's own space (the whole canvas for a root canvas).
    Rect ParentLocalRect() const;

    // The nearest canvas at or above this element, and the root canvas of its hierarchy.
    Canvas* GetCanvas() const;
    Canvas* RootCanvas() const;

    // This element's space → its root canvas's space (canvas units, origin at the canvas's
    // lower-left corner). A 2-D affine matrix.
    glm::mat3 LocalToCanvasMatrix() const;
    glm::vec2 LocalToCanvas(const glm::vec2& local) const;
    // False when the element is scaled to nothing (no inverse).
    bool CanvasToLocal(const glm::vec2& canvasPoint, glm::vec2& local) const;

    // Corners of the rectangle in canvas space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> CanvasCorners() const;
    // Axis-aligned bounds of those corners.
    Rect CanvasBounds() const;

    // The pivot's position in the parent's space.
    glm::vec2 LocalPivotPosition() const;

private:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f, 0.0f};  // canvas units
    glm::vec2 _sizeDelta{100.0f, 100.0f};     // canvas units
};

}  // namespace Engine::UI
