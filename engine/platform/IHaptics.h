#pragma once

#include <cstdint>

namespace Engine {

// The kinds of haptic feedback a phone platform offers.
enum class HapticFeedback : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

const char* ToString(HapticFeedback feedback);

// The platform's haptics service.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Whether the device can give haptic feedback at all.
    virtual bool IsAvailable() const = 0;
    // Plays the feedback; does nothing where it is not available.
    virtual void Play(HapticFeedback feedback) = 0;
};

}  // namespace Engine
