#pragma once

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Engine::UI {

// A root object with a RectTransform, a Canvas, a CanvasScaler (scaling the reference resolution
// onto the screen with the given width/height match) and a GraphicRaycaster.
GameObject& CreateCanvas(Scene& scene, std::string name,
                         const glm::vec2& referenceResolution = {1080.0f, 1920.0f},
                         float matchWidthOrHeight = 0.0f);

// A child object with a RectTransform, stretched over its parent when `stretch`, otherwise
// centred with the given size.
GameObject& CreateUiElement(GameObject& parent, std::string name, const glm::vec2& size = {100.0f, 100.0f},
                            bool stretch = false);

}  // namespace Engine::UI
