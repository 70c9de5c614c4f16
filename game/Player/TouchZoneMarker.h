#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace Engine {
class Camera;
}

// The marker shown where a drag started. It is shown while its object is active and sits at its
// anchored position in its parent rectangle. Without a canvas around it the parent rectangle is
// the screen itself, so the conversion from screen pixels is the identity; a canvas-aware marker
// overrides ScreenPointToLocal.
class TouchZoneMarker : public Engine::ComponentT<TouchZoneMarker> {
public:
    TouchZoneMarker() = default;

    // The screen point in the local coordinates of the parent rectangle, seen through `camera`;
    // false when it cannot be converted.
    virtual bool ScreenPointToLocal(const glm::vec2& screenPoint, const Engine::Camera* camera,
                                    glm::vec2& local) const;

    void Show(bool shown);
    bool IsShown() const;
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& position) { _anchoredPosition = position; }

private:
    glm::vec2 _anchoredPosition{0.0f};
};
