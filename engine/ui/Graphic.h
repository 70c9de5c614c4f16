#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTexture.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Engine::UI {

class Canvas;
class RectTransform;

// A screen element that draws something and can be hit by the pointer. Its object needs a
// RectTransform; without one the graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    ~Graphic() override;

    // The authored colour.
    const Engine::Color& Color() const { return _color; }
    virtual void SetColor(const Engine::Color& color) { _color = color; }
    // A multiplier that selectable transitions drive, kept apart from the authored colour.
    const Engine::Color& Tint() const { return _tint; }
    void SetTint(const Engine::Color& tint) { _tint = tint; }

    // Whether the pointer can hit this graphic.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // A culled graphic is not drawn (it still takes hits when it is a raycast target).
    bool Culled() const { return _culled; }
    void SetCulled(bool culled) { _culled = culled; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Colour × tint × the alpha of the canvas groups above.
    Engine::Color DrawColor() const;
    // Tint × the alpha of the canvas groups above: what multiplies colours the graphic draws.
    Engine::Color Modulation() const;

    // The triangles to draw, in the element's own space.
    virtual void PopulateMesh(UiMesh& mesh) const;
    // What the triangles sample; the white texture by default.
    virtual std::shared_ptr<const UiTexture> MainTexture() const;
    // Everything to draw, one batch per texture (by default the mesh over the main texture).
    // Batches are appended to `out`.
    virtual void PopulateDraws(std::vector<UiDrawBatch>& out) const;
    // A point inside the rectangle (own space) that should still not count as a hit.
    virtual bool IsRaycastLocationValid(const glm::vec2& localPoint) const;

    // Hit test against a screen position (pixels): inside the rectangle of this element, which
    // is drawn on an enabled canvas. Does not look at RaycastTarget or canvas groups.
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    void OnDestroy() override;

private:
    Engine::Color _color = Engine::Color::White();
    Engine::Color _tint = Engine::Color::White();
    bool _raycastTarget = true;
    bool _culled = false;
};

}  // namespace Engine::UI
