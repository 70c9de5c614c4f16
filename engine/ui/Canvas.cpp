/*
 * Keeps a process-wide list of enabled canvases and works out nesting, scale and draw order from
 * it and from the transform tree. OnEnable and OnDisable maintain the list; ActiveRootCanvases
 * filters and sorts a fresh copy on each call. Scale is taken from the topmost canvas, so a 1600
 * pixel wide screen at scale 2 gives a Size of 800 units.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace Engine::UI {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

// Erasing here as well keeps a dangling pointer out of the list if OnDisable did not run; erasing
// an absent entry does nothing.
Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::OnEnable() {
    auto& registry = Registry();
    // A second entry would make ActiveRootCanvases return the same canvas twice.
    if (std::find(registry.begin(), registry.end(), this) == registry.end())
        registry.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

bool Canvas::IsRootCanvas() const {
    for (const Engine::Transform* parent = Transform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        if (auto* canvas = parent->GameObject().GetComponent<Canvas>(); canvas != nullptr)
            return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // The walk goes on past the first canvas found, so the topmost one wins. It does not look at
    // whether a canvas is enabled.
    for (const Engine::Transform* parent = Transform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        if (auto* canvas = parent->GameObject().GetComponent<Canvas>(); canvas != nullptr)
            root = canvas;
    }
    return root;
}

CanvasScaler* Canvas::Scaler() const {
    return GetComponent<CanvasScaler>();
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) {
        // Nested canvases share their root's scale.
        return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    }
    const CanvasScaler* scaler = Scaler();
    return scaler != nullptr ? scaler->ComputeScaleFactor(PixelSize()) : 1.0f;
}

glm::vec2 Canvas::PixelSize() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

glm::vec2 Canvas::Size() const {
    return PixelSize() / ScaleFactor();
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Registry()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    }
    // The sort must be stable, or canvases of equal order would lose their enable order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

}  // namespace Engine::UI
