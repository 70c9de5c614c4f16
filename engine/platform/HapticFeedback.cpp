/*
 * Turns a haptic feedback kind into its name as a string literal, which the caller must not free.
 */
#include "engine/platform/IHaptics.h"

namespace Engine {

const char* ToString(HapticFeedback feedback) {
    switch (feedback) {
        case HapticFeedback::Selection:
            return "Selection";
        case HapticFeedback::Success:
            return "Success";
        case HapticFeedback::Warning:
            return "Warning";
        case HapticFeedback::Failure:
            return "Failure";
        case HapticFeedback::LightImpact:
            return "LightImpact";
        case HapticFeedback::MediumImpact:
            return "MediumImpact";
        case HapticFeedback::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace Engine
