#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::ComputeScaleFactor(const glm::vec2& screenSize) const {
    float factor = 1.0f;
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        factor = _scaleFactor;
    } else if (screenSize.x > 0.0f && screenSize.y > 0.0f && _referenceResolution.x > 0.0f &&
               _referenceResolution.y > 0.0f) {
        // Blending in log space makes a match of 0.5 treat "twice as wide" and "half as tall" alike.
        const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
        const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

}  // namespace Engine::UI
