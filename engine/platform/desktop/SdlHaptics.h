#pragma once

#include "engine/platform/IHaptics.h"

#include <memory>

namespace Engine {

// Haptic feedback on a desktop through SDL: the rumble of the first game controller that has one,
// else the first haptic device's rumble. Unavailable (and silent) when neither is plugged in or
// SDL cannot open them; a device plugged in later is found on the next Play.
class SdlHaptics final : public IHaptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool IsAvailable() const override;
    void Play(HapticFeedback feedback) override;

private:
    struct Devices;
    void Open();

    std::unique_ptr<Devices> _devices;
};

}  // namespace Engine
