#pragma once

#include "engine/platform/IHaptics.h"

namespace Engine {

// Desktops give no haptic feedback: never available, and playing does nothing.
class DesktopHaptics final : public IHaptics {
public:
    bool IsAvailable() const override { return false; }
    void Play(HapticFeedback) override {}
};

}  // namespace Engine
