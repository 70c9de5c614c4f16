/*
 * Turns pointer positions into press, drag, release and click calls on screen elements.
 * PointerDown raycasts and stores the gesture in _pointers under its id; PointerMove, PointerUp
 * and PointerCancel look it up there and do nothing if that pointer is not down. Both ways of
 * ending a gesture remove the entry first and then finish in Release, differing in whether a click
 * may follow. Handlers can destroy objects or change the gesture while it runs, which is why
 * targets are checked again between calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::UI {

namespace {

std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Reads the object itself, so it detects objects marked as destroyed whose memory still exists,
// not freed ones.
bool Destroyed(const GameObject* object) {
    return object != nullptr && object->IsDestroyed();
}

GameObject* Alive(GameObject* object) {
    return Destroyed(object) ? nullptr : object;
}

// Clears the whole result if one of its three objects is gone, so no half-valid hit remains.
RaycastResult WithoutDestroyed(RaycastResult result) {
    if (Destroyed(result.gameObject) || (result.graphic != nullptr && result.graphic->IsDestroyed()) ||
        (result.module != nullptr && result.module->IsDestroyed()))
        result.Clear();
    return result;
}

}  // namespace

std::string UiPointerEventData::ToString() const {
    return fmt::format("{0}, eligibleForClick: {1}, useDragThreshold: {2}", PointerEventData::ToString(),
                       _eligibleForClick, _useDragThreshold);
}

EventSystem::EventSystem() {
    Registry().push_back(this);
}

EventSystem::~EventSystem() {
    std::erase(Registry(), this);
}

// The earliest constructed system still alive is current; when it goes, the next oldest takes
// over.
EventSystem* EventSystem::Current() {
    return Registry().empty() ? nullptr : Registry().front();
}

// Has to run while destroyed objects can still be read, because the check looks inside them.
void EventSystem::ForgetDestroyedObjects() {
    for (EventSystem* system : Registry())
        system->ForgetDestroyed();
}

void EventSystem::ForgetDestroyed() {
    for (auto& [id, state] : _pointers) {
        UiPointerEventData& data = state.data;
        data.SetPointerPress(Alive(data.PointerPress()));
        data.SetRawPointerPress(Alive(data.RawPointerPress()));
        if (Destroyed(data.PointerDrag())) {
            data.SetPointerDrag(nullptr);
            // If the flag outlived its target, a new target would count as already dragging and
            // miss OnBeginDrag.
            data.SetDragging(false);
        }
        data.SetPointerCurrentRaycast(WithoutDestroyed(data.PointerCurrentRaycast()));
        data.SetPointerPressRaycast(WithoutDestroyed(data.PointerPressRaycast()));
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& position) const {
    std::vector<RaycastResult> results;
    // Raycasting runs no game code, so the registry cannot change under the loop.
    for (GraphicRaycaster* raycaster : GraphicRaycaster::Active())
        raycaster->Raycast(position, results);
    const std::vector<Canvas*> drawOrder = Canvas::ActiveRootCanvases();
    // A canvas missing from the draw order gets the index one past the end, which puts it in front
    // among equal sorting orders.
    auto drawIndex = [&drawOrder](const RaycastResult& result) {
        const Canvas* canvas = result.module != nullptr ? result.module->GetCanvas() : nullptr;
        auto it = std::find(drawOrder.begin(), drawOrder.end(), canvas);
        return static_cast<int>(it - drawOrder.begin());
    };
    // Sorts front to back: what is drawn later lies on top, so all three keys compare descending.
    // With two canvases of order 0 and one of order 1, the hit on order 1 comes first whatever its
    // depth, and of the other two the canvas enabled later wins.
    std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        const int ia = drawIndex(a);
        const int ib = drawIndex(b);
        if (ia != ib)
            return ia > ib;
        return a.depth > b.depth;
    });
    return results;
}

RaycastResult EventSystem::RaycastTop(const glm::vec2& position) const {
    auto results = RaycastAll(position);
    return results.empty() ? RaycastResult{} : results.front();
}

bool EventSystem::IsPointerOverElement(const glm::vec2& position) const {
    return RaycastTop(position).IsValid();
}

// The result points into _pointers and is valid only until the gesture ends, so it should not be
// kept.
const UiPointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down ? &it->second.data : nullptr;
}

void EventSystem::PointerDown(int pointerId, const glm::vec2& position) {
    if (auto it = _pointers.find(pointerId); it != _pointers.end() && it->second.down) {
        // A press without a release in between: end the old gesture first.
        PointerUp(pointerId, position);
    }
    PointerState& state = _pointers[pointerId];
    state = PointerState{UiPointerEventData(pointerId), true};
    UiPointerEventData& data = state.data;
    data.SetPosition(position);
    data.SetPressPosition(position);
    const RaycastResult hit = RaycastTop(position);
    data.SetPointerCurrentRaycast(hit);
    data.SetPointerPressRaycast(hit);
    data.SetCamera(hit.module != nullptr ? hit.module->EventCamera() : nullptr);
    data.SetEligibleForClick(true);
    data.SetPressTime(Time::UnscaledTime());

    GameObject* target = hit.gameObject;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // No object took the press, so the click handler is recorded instead; without it, Release
    // would have nothing to match for an element that handles only clicks.
    if (pressed == nullptr)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(Alive(target));
    // A handler may have handed the gesture to another object; that choice stands.
    if (data.PointerPress() == nullptr)
        data.SetPointerPress(Alive(pressed));
    data.SetRawPointerPress(Alive(target));
    // The drag target is settled at the press, so the drag stays with that object after the
    // pointer leaves it.
    if (data.PointerDrag() == nullptr)
        data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(Alive(target)));
    // Sent before any movement, so whatever the handler changes in the data is in place when
    // PointerMove tests the threshold.
    if (data.PointerDrag() != nullptr)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.PointerDrag(),
            [&data](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(int pointerId, const glm::vec2& position) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.down)
        return;
    UiPointerEventData& data = it->second.data;
    data.MoveTo(position);
    data.SetPointerCurrentRaycast(RaycastTop(position));
    const glm::vec2 delta = data.Delta();
    if (data.PointerDrag() == nullptr || (delta.x == 0.0f && delta.y == 0.0f))
        return;

    if (!data.Dragging()) {
        // Measured from the press position, not the last move, so small steps add up. With a
        // threshold of 10, a first step of 6 waits (36 < 100) and a second one the same way starts
        // the drag (144). Comparing squares avoids a square root.
        const glm::vec2 moved = position - data.PressPosition();
        if (data.UseDragThreshold() && glm::dot(moved, moved) < _dragThreshold * _dragThreshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.PointerDrag(), [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees Dragging() as false.
        data.SetDragging(true);
    }
    // OnBeginDrag may have cleared or destroyed the target.
    if (data.PointerDrag() == nullptr || Destroyed(data.PointerDrag()))
        return;
    // Once dragging, the press no longer ends in a click unless the drag target took the press.
    if (data.PointerPress() != nullptr && data.PointerPress() != data.PointerDrag()) {
        // The pressed object gets its OnPointerUp now; clearing PointerPress afterwards keeps
        // Release from sending it a second one.
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.PointerPress(), [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.SetEligibleForClick(false);
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
    }
    ExecuteEvents::Execute<IDragHandler>(data.PointerDrag(),
                                         [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, const glm::vec2& position) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.down)
        return;
    // The gesture's data stays alive while its handlers run, even if one of them presses again.
    UiPointerEventData data = it->second.data;
    // Erased before the handlers run, so a press made by one of them under the same id gets a new
    // entry that this release leaves alone.
    _pointers.erase(it);
    Release(data, position, true);
}

void EventSystem::PointerCancel(int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.down)
        return;
    UiPointerEventData data = it->second.data;
    _pointers.erase(it);
    // A cancel brings no position, so the last known one is used. OnPointerUp and OnEndDrag can
    // still be sent, but no click.
    Release(data, data.Position(), false);
}

// The order is pointer up, click, end of drag; each step checks its target again because the one
// before may have destroyed it.
void EventSystem::Release(UiPointerEventData& data, const glm::vec2& position, bool allowClick) {
    data.MoveTo(position);
    data.SetPointerCurrentRaycast(RaycastTop(position));
    GameObject* pressed = Alive(data.PointerPress());
    ExecuteEvents::Execute<IPointerUpHandler>(
        pressed, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Looked up as in PointerDown, so pressing one child of a control and releasing over another
    // still clicks if both lead to the same handler.
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(Alive(data.PointerCurrentRaycast().gameObject));
    if (allowClick && pressed != nullptr && !Destroyed(pressed) && pressed == clickHandler &&
        data.EligibleForClick())
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (Alive(data.PointerDrag()) != nullptr && data.Dragging())
        ExecuteEvents::Execute<IEndDragHandler>(
            data.PointerDrag(), [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
    data.SetPointerDrag(nullptr);
    data.SetDragging(false);
}

// No PointerMove comes in between, so the tap does not start a drag.
void EventSystem::Tap(const glm::vec2& position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

}  // namespace Engine::UI
