#pragma once

#include "engine/window/PointerEvent.h"

namespace Engine {

// What the window reports of the user's input. The app connects the UI's pointer routing here;
// every call arrives on the main thread, during the frame's input phase.
class IInputListener {
public:
    virtual ~IInputListener() = default;

    // A press, drag or release of the mouse (acting as one finger) or of a touch finger. A pointer
    // that went down always gets a matching Up (or Cancel, when the window loses it).
    virtual void OnPointerEvent(const PointerEvent& event) = 0;
    // The device's back key: Escape on a keyboard (the Android back key where SDL reports one).
    virtual void OnBackKey() = 0;
    // A letter key pressed ('a' to 'z', without repeats); most listeners have no use for them.
    virtual void OnLetterKey(char) {}
};

}  // namespace Engine
