#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Engine::UI {

class Graphic;
class GraphicRaycaster;

// One screen element under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // drawing order inside the canvas: higher is on top
    glm::vec2 screenPosition{0.0f};

    bool IsValid() const { return gameObject != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace Engine::UI
