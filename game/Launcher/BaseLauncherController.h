#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Launcher/LaunchData.h"

#include <glm/vec2.hpp>

namespace Engine {
class BaseEventData;
class PointerEventData;
}  // namespace Engine

struct LauncherSettings {
    // Size of the reference screen in which drags are measured, whatever the real screen.
    glm::vec2 referenceResolution{800.0f, 600.0f};  // reference units
    // Where a press may start a drag, as fractions of the screen's width and height from the
    // bottom-left corner (a screen-space area, so no camera is needed to test it).
    Engine::Rect safeZone{0.0f, 0.0f, 1.0f, 1.0f};
    bool dragEnabled = true;
};

// Turns press, drag and release on its screen area into LaunchData records: one start record,
// any number of drag records, one end record per drag. Only a press inside the safe zone starts a
// drag; the drag and release of a refused press send nothing. Positions are measured in the reference
// resolution so that the same gesture launches the same way on every screen.
//
// It takes the UI toolkit's pointer events, so an element of the game screen carrying it (a
// full-screen raycast target) receives the drags the event system routes there; screen elements
// above it (buttons) keep their presses.
class BaseLauncherController : public Engine::Component,
                               public Engine::UI::IPointerDownHandler,
                               public Engine::UI::IBeginDragHandler,
                               public Engine::UI::IDragHandler,
                               public Engine::UI::IEndDragHandler {
public:
    ~BaseLauncherController() override = default;

    bool DragEnabled() const { return _dragEnabled; }
    void SetDragEnabled(bool enabled) { _dragEnabled = enabled; }

    // Pointer handlers of the screen area. A press starts a drag exactly like a begin-drag.
    // Marking the press as dragging makes the event system skip the begin-drag (and its
    // threshold) and send drags at once, so one touch starts exactly one drag.
    void OnPointerDown(Engine::PointerEventData& eventData) override { OnBeginDrag(eventData); }
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    // Another screen element hands its press over: the launcher becomes the touch's press and
    // drag target and starts a drag with it.
    void OnDelegateStart(Engine::BaseEventData& eventData);

    // Delivers one record.
    virtual void Invoke(const LaunchData& data) = 0;

    const LauncherSettings& Settings() const { return _settings; }
    // Screen pixels to reference units, per axis.
    glm::vec2 ScaleFactor() const { return _scaleFactor; }
    glm::vec2 TransformPosition(const glm::vec2& screenPosition) const {
        return screenPosition * _scaleFactor;
    }
    glm::vec2 StartPosition() const { return _startPosition; }
    glm::vec2 ScreenStartPosition() const { return _screenStartPosition; }
    glm::vec2 LastPosition() const { return _lastPosition; }
    // A press inside the safe zone started a drag that has not been released yet.
    bool IsDragging() const { return _dragAccepted; }

protected:
    explicit BaseLauncherController(const LauncherSettings& settings);
    BaseLauncherController(const BaseLauncherController& other);

    void Awake() override;

private:
    void MeasureScreen();
    bool InSafeZone(const glm::vec2& screenPosition) const;

    LauncherSettings _settings;
    bool _dragEnabled;
    bool _dragAccepted = false;
    glm::vec2 _startPosition{0.0f};
    glm::vec2 _screenStartPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
    glm::vec2 _scaleFactor{1.0f};
};
