#pragma once

#include "engine/render/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine::UI {

// The pointer event the event system sends: the engine's pointer event plus what routing needs
// between the press and the release. Handlers receive it as an Engine::PointerEventData; UI
// controls that care cast to this type.
class UiPointerEventData : public PointerEventData {
public:
    explicit UiPointerEventData(int pointerId = 0) { SetPointerId(pointerId); }

    const RaycastResult& PointerCurrentRaycast() const { return _currentRaycast; }
    void SetPointerCurrentRaycast(const RaycastResult& result) { _currentRaycast = result; }
    const RaycastResult& PointerPressRaycast() const { return _pressRaycast; }
    void SetPointerPressRaycast(const RaycastResult& result) { _pressRaycast = result; }

    // The object first hit at the press, whoever took the press.
    GameObject* RawPointerPress() const { return _rawPointerPress; }
    void SetRawPointerPress(GameObject* object) { _rawPointerPress = object; }

    // The drag begins only after the pointer moved the event system's threshold.
    bool UseDragThreshold() const { return _useDragThreshold; }
    void SetUseDragThreshold(bool use) { _useDragThreshold = use; }
    // Still a click if released over the pressed object.
    bool EligibleForClick() const { return _eligibleForClick; }
    void SetEligibleForClick(bool eligible) { _eligibleForClick = eligible; }
    // Unscaled time of the press.
    double PressTime() const { return _pressTime; }
    void SetPressTime(double time) { _pressTime = time; }

    std::string ToString() const override;

private:
    RaycastResult _currentRaycast;
    RaycastResult _pressRaycast;
    GameObject* _rawPointerPress = nullptr;
    bool _useDragThreshold = true;
    bool _eligibleForClick = false;
    double _pressTime = 0.0;
};

}  // namespace Engine::UI
