/*
 * Lists the enabled raycasters and finds the graphics of a root canvas that lie under a screen
 * point. Raycast converts the point to canvas space once, then Collect walks the object tree with
 * a shared depth counter, so hits can be ranked by drawing order afterwards.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Holds plain pointers without ownership, so a raycaster must take itself out before its memory
// goes.
std::vector<GraphicRaycaster*>& Registry() {
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

// Depth-first in drawing order; `depth` counts every graphic met, hit or not.
void Collect(GameObject& object, const glm::vec2& canvasPoint, const glm::vec2& screenPoint,
             GraphicRaycaster& module, int sortingOrder, int& depth, std::vector<RaycastResult>& results) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy() || object.IsDestroyed())
        return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->Enabled())
        return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic == nullptr || !graphic->IsActiveAndEnabled())
            continue;
        // Counted before the hit tests, so depth depends on drawing order alone: if the second of
        // three graphics is no raycast target, the others still get 0 and 2.
        const int myDepth = depth++;
        if (!graphic->RaycastTarget())
            continue;
        const RectTransform* rect = graphic->GetRectTransform();
        glm::vec2 local;
        if (rect == nullptr || !rect->CanvasToLocal(canvasPoint, local) || !rect->GetRect().Contains(local) ||
            !graphic->IsRaycastLocationValid(local))
            continue;
        // Rejects this graphic only; children are still visited and ask for their own group
        // effect.
        if (!CanvasGroup::EffectOn(object).blocksRaycasts)
            continue;
        results.push_back({&object, graphic, &module, sortingOrder, myDepth, screenPoint});
    }
    // Children come after the object's own graphics and get higher depths, as they are drawn over
    // it.
    for (std::size_t i = 0; i < object.Transform().ChildCount(); ++i)
        Collect(object.Transform().GetChild(i).GameObject(), canvasPoint, screenPoint, module, sortingOrder,
                depth, results);
}

}  // namespace

GraphicRaycaster::~GraphicRaycaster() {
    // Erasing an absent entry does nothing, so this is harmless after OnDisable has already run.
    std::erase(Registry(), this);
}

void GraphicRaycaster::OnEnable() {
    auto& registry = Registry();
    // A duplicate entry would make the same canvas report its hits twice.
    if (std::find(registry.begin(), registry.end(), this) == registry.end())
        registry.push_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase(Registry(), this);
}

void GraphicRaycaster::OnDestroy() {
    EventSystem::ForgetDestroyedObjects();
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->WorldCamera() : nullptr;
}

// Uses the root canvas's order, or 0 when the object has no canvas.
int GraphicRaycaster::SortingOrder() const {
    Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->RootCanvas()->SortingOrder() : 0;
}

void GraphicRaycaster::Raycast(const glm::vec2& screenPosition, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    // A nested canvas is hit through its root's raycaster.
    if (!IsActiveAndEnabled() || canvas == nullptr || !canvas->IsActiveAndEnabled() ||
        !canvas->IsRootCanvas())
        return;
    const glm::vec2 canvasPoint = canvas->RootCanvas()->ScreenToCanvas(screenPosition);
    // Restarts for each raycaster, so depths compare only among hits of the same one.
    int depth = 0;
    Collect(GameObject(), canvasPoint, screenPosition, *this, SortingOrder(), depth, results);
}

// This is the live list: enabling or disabling a raycaster while iterating over it invalidates the
// iteration.
const std::vector<GraphicRaycaster*>& GraphicRaycaster::Active() {
    return Registry();
}

}  // namespace Engine::UI
