/*
 * Builds interface objects in a scene, either a root carrying the canvas components or a child
 * under a given parent, and returns a reference to the new object so the caller can add to it.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

GameObject& CreateCanvas(Scene& scene, std::string name, const glm::vec2& referenceResolution,
                         float matchWidthOrHeight) {
    GameObject& object = scene.CreateGameObject(std::move(name));
    object.AddComponent<RectTransform>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(referenceResolution);
    scaler.SetMatchWidthOrHeight(matchWidthOrHeight);
    object.AddComponent<Canvas>();
    object.AddComponent<GraphicRaycaster>();
    return object;
}

GameObject& CreateUiElement(GameObject& parent, std::string name, const glm::vec2& size, bool stretch) {
    GameObject& object = parent.Scene().CreateGameObject(std::move(name), &parent.Transform());
    auto& rect = object.AddComponent<RectTransform>();
    if (stretch) {
        // Anchors on opposite corners tie the rectangle to the parent's, and the zero delta keeps
        // it from being larger or smaller.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    } else {
        // `size` is read only on this path.
        rect.SetSizeDelta(size);
    }
    return object;
}

}  // namespace Engine::UI
