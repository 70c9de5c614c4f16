#pragma once

#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiPointerEventData.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Engine::UI {

// Routes raw pointer input (press, move, release; screen pixels, origin at the lower-left
// corner) to the topmost screen element under the pointer: down, up and click to the object
// that takes the press, begin-drag, drag and end-drag to the object that takes the drag. Every
// enabled GraphicRaycaster of every live scene is asked; canvases with a higher sorting order
// win, then elements drawn later.
//
// One event system serves the whole screen; the window feeds it, and so do tests and scripts.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system created first and still alive; null when none.
    static EventSystem* Current();

    // Pixels the pointer must move after a press before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    void PointerDown(int pointerId, const glm::vec2& position);
    void PointerMove(int pointerId, const glm::vec2& position);
    void PointerUp(int pointerId, const glm::vec2& position);
    // The gesture is lost (the window lost the pointer): up and end-drag are sent, no click.
    void PointerCancel(int pointerId);
    // A press and an immediate release at one place.
    void Tap(const glm::vec2& position, int pointerId = 0);

    // Every hit at the position, topmost first.
    std::vector<RaycastResult> RaycastAll(const glm::vec2& position) const;
    // True when the pointer is over any screen element that takes hits.
    bool IsPointerOverElement(const glm::vec2& position) const;

    // The state of a pointer that is down, or null.
    const UiPointerEventData* Pointer(int pointerId) const;

    // Drops every reference to objects and components marked destroyed. Graphics and raycasters
    // call it as they are destroyed, so no gesture outlives its target.
    static void ForgetDestroyedObjects();

private:
    struct PointerState {
        UiPointerEventData data;
        bool down = false;
    };

    RaycastResult RaycastTop(const glm::vec2& position) const;
    void ForgetDestroyed();
    void Release(UiPointerEventData& data, const glm::vec2& position, bool allowClick);

    std::map<int, PointerState> _pointers;
    float _dragThreshold = 10.0f;  // pixels
};

}  // namespace Engine::UI
