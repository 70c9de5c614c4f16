/*
 * Supplies the default behaviour of a screen element: a rectangle filled with one colour over the
 * white texture, hit anywhere inside its bounds. PopulateDraws joins MainTexture and PopulateMesh
 * into a batch, so a subclass can override either one alone. Drawing and hit testing both start
 * from the object's RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Graphic::~Graphic() = default;

void Graphic::OnDestroy() {
    // Pointers that pressed or dragged this element must not outlive it.
    EventSystem::ForgetDestroyedObjects();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->GetCanvas() : nullptr;
}

// Group alpha scales only the alpha channel: a tint alpha of 0.8 under a group effect of 0.5 gives
// 0.4.
Engine::Color Graphic::Modulation() const {
    Engine::Color m = _tint;
    m.a *= CanvasGroup::EffectOn(GameObject()).alpha;
    return m;
}

Engine::Color Graphic::DrawColor() const {
    const Engine::Color m = Modulation();
    return {_color.r * m.r, _color.g * m.g, _color.b * m.b, _color.a * m.a};
}

// Clearing first allows a reused mesh. Without a RectTransform it stays empty, and PopulateDraws
// then adds no batch.
void Graphic::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    if (const RectTransform* rect = GetRectTransform(); rect != nullptr)
        mesh.AddQuad(rect->GetRect(), {0.0f, 0.0f, 1.0f, 1.0f}, DrawColor());
}

std::shared_ptr<const UiTexture> Graphic::MainTexture() const {
    return UiTexture::White();
}

void Graphic::PopulateDraws(std::vector<UiDrawBatch>& out) const {
    UiDrawBatch batch{MainTexture(), {}};
    PopulateMesh(batch.mesh);
    if (!batch.mesh.Empty())
        out.push_back(std::move(batch));
}

bool Graphic::IsRaycastLocationValid(const glm::vec2&) const {
    return true;
}

bool Graphic::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
        return false;
    // Screen pixels are converted by the root canvas, then brought into this element's space;
    // `local` is read only if that second step succeeds.
    Canvas* canvas = rect->RootCanvas();
    if (canvas == nullptr)
        return false;
    glm::vec2 local;
    if (!rect->CanvasToLocal(canvas->ScreenToCanvas(screenPoint), local))
        return false;
    return rect->GetRect().Contains(local) && IsRaycastLocationValid(local);
}

}  // namespace Engine::UI
