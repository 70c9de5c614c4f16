#include "game/Launcher/BaseLauncherController.h"

#include "engine/core/Log.h"
#include "engine/render/PointerEventData.h"
#include "engine/render/Screen.h"

BaseLauncherController::BaseLauncherController(const LauncherSettings& settings)
    : _settings(settings), _dragEnabled(settings.dragEnabled) {
    MeasureScreen();
}

BaseLauncherController::BaseLauncherController(const BaseLauncherController& other)
    : Engine::Component(other),
      Engine::UI::IPointerDownHandler(other),
      Engine::UI::IBeginDragHandler(other),
      Engine::UI::IDragHandler(other),
      Engine::UI::IEndDragHandler(other),
      _settings(other._settings),
      _dragEnabled(other._dragEnabled) {
    MeasureScreen();
}

void BaseLauncherController::Awake() {
    MeasureScreen();
}

void BaseLauncherController::MeasureScreen() {
    // Screen keeps its size at one pixel or more, so the factor is always finite.
    _scaleFactor = {_settings.referenceResolution.x / static_cast<float>(Engine::Screen::Width()),
                    _settings.referenceResolution.y / static_cast<float>(Engine::Screen::Height())};
}

bool BaseLauncherController::InSafeZone(const glm::vec2& screenPosition) const {
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    const Engine::Rect& zone = _settings.safeZone;
    const Engine::Rect pixels{zone.x * width, zone.y * height, zone.width * width, zone.height * height};
    return pixels.Contains(screenPosition);
}

void BaseLauncherController::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!_dragEnabled) {
        eventData.SetDragging(false);
        return;
    }
    // Dragging from the press on: drag events follow at once, without a movement threshold.
    eventData.SetDragging(true);
    if (!InSafeZone(eventData.Position())) {
        // The touch's drag and release are refused too: they would otherwise aim (and launch)
        // from the start of an earlier drag.
        _dragAccepted = false;
        return;
    }
    _dragAccepted = true;
    _startPosition = _lastPosition = TransformPosition(eventData.Position());
    _screenStartPosition = eventData.Position();
    Invoke(LaunchData(_startPosition, _screenStartPosition, eventData.Position(), eventData.Camera(), false,
                      true));
}

void BaseLauncherController::OnDrag(Engine::PointerEventData& eventData) {
    if (!_dragEnabled || !_dragAccepted)
        return;
    _lastPosition = TransformPosition(eventData.Position());
    Invoke(LaunchData(_startPosition, _screenStartPosition, _lastPosition, eventData.Camera(), false, false));
}

void BaseLauncherController::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!_dragEnabled || !_dragAccepted)
        return;
    _dragAccepted = false;
    // The release repeats the last drag position: the point where the finger lifts is not used.
    Invoke(LaunchData(_startPosition, _screenStartPosition, _lastPosition, eventData.Camera(), true, false));
}

void BaseLauncherController::OnDelegateStart(Engine::BaseEventData& eventData) {
    Engine::Log::InfoFormat("OnDelegateStart {0}", eventData.ToString());
    if (!_dragEnabled)
        return;
    auto* pointer = dynamic_cast<Engine::PointerEventData*>(&eventData);
    if (pointer == nullptr)
        return;
    pointer->SetPointerDrag(&GameObject());
    pointer->SetPointerPress(&GameObject());
    OnBeginDrag(*pointer);
}
