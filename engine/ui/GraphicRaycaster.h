#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class Camera;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

// Finds the graphics of its canvas under a screen position. Sits on the canvas's object; while
// it is disabled its canvas takes no input (the view manager switches whole screens off this way).
class GraphicRaycaster : public ComponentT<GraphicRaycaster> {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    ~GraphicRaycaster() override;

    Canvas* GetCanvas() const;
    Camera* EventCamera() const;
    int SortingOrder() const;

    // Appends the hits at `screenPosition`, in no particular order. Nothing when this raycaster
    // or its canvas is not active and enabled.
    void Raycast(const glm::vec2& screenPosition, std::vector<RaycastResult>& results);

    // Raycasters that are active and enabled now, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine::UI
