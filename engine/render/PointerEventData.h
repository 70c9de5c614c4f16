#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace Engine {

class Camera;
class GameObject;

// Any event that the input module routes to a screen element.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // One line for log messages.
    virtual std::string ToString() const;
};

// One finger (or the mouse acting as one) as the input module reports it to the element under it:
// press, begin drag, drag and release all carry the same object for one touch.
//
// Positions are screen pixels from the bottom-left corner, y upwards. A handler that marks the
// event as dragging while handling the press makes the input module skip the begin-drag event
// and send drag events at once, without waiting for the finger to pass the drag threshold.
class PointerEventData : public BaseEventData {
public:
    PointerEventData() = default;
    explicit PointerEventData(const glm::vec2& position, Engine::Camera* camera = nullptr, int pointerId = 0)
        : _position(position), _pressPosition(position), _camera(camera), _pointerId(pointerId) {}

    int PointerId() const { return _pointerId; }
    void SetPointerId(int id) { _pointerId = id; }

    glm::vec2 Position() const { return _position; }
    // Also sets the delta from the previous position.
    void MoveTo(const glm::vec2& position);
    void SetPosition(const glm::vec2& position) { _position = position; }
    glm::vec2 PressPosition() const { return _pressPosition; }
    void SetPressPosition(const glm::vec2& position) { _pressPosition = position; }
    glm::vec2 Delta() const { return _delta; }

    // The camera that renders the screen area that received the press (nullptr for an overlay).
    Engine::Camera* Camera() const { return _camera; }
    void SetCamera(Engine::Camera* camera) { _camera = camera; }

    bool Dragging() const { return _dragging; }
    void SetDragging(bool dragging) { _dragging = dragging; }

    // The object that receives the drag events of this touch, and the one that received the press.
    GameObject* PointerDrag() const { return _pointerDrag; }
    void SetPointerDrag(GameObject* target) { _pointerDrag = target; }
    GameObject* PointerPress() const { return _pointerPress; }
    void SetPointerPress(GameObject* target) { _pointerPress = target; }

    std::string ToString() const override;

private:
    glm::vec2 _position{0.0f};
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _delta{0.0f};
    Engine::Camera* _camera = nullptr;
    GameObject* _pointerDrag = nullptr;
    GameObject* _pointerPress = nullptr;
    int _pointerId = 0;
    bool _dragging = false;
};

}  // namespace Engine
