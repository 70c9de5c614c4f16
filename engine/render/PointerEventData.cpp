/*
 * Updates a touch's position and formats the event as one line of text for the log. A missing drag
 * or press target prints as "none".
 */
#include "engine/render/PointerEventData.h"

#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace Engine {
namespace {

const char* NameOf(const GameObject* object) {
    return object != nullptr ? object->Name().c_str() : "none";
}

}  // namespace

std::string BaseEventData::ToString() const {
    return "BaseEventData";
}

void PointerEventData::MoveTo(const glm::vec2& position) {
    // The delta needs the old position, so it is taken before the overwrite: (10, 10) to (13, 14)
    // gives (3, 4).
    _delta = position - _position;
    _position = position;
}

std::string PointerEventData::ToString() const {
    return fmt::format(
        "PointerEventData(pointerId: {}, position: ({:.2f}, {:.2f}), pressPosition: ({:.2f}, {:.2f}), "
        "dragging: {}, pointerDrag: {}, pointerPress: {})",
        _pointerId, _position.x, _position.y, _pressPosition.x, _pressPosition.y, _dragging,
        NameOf(_pointerDrag), NameOf(_pointerPress));
}

}  // namespace Engine
