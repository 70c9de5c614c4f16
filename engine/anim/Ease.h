#pragma once

#include "engine/core/Result.h"

#include <string_view>

namespace Engine {

// The easing curves of the tweening library (tweeny), by name.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when no easing is named.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased share of the way at `t` (0..1; clamped). 0 at 0 and 1 at 1; back and elastic curves
// overshoot in between.
float Evaluate(Ease ease, float t);

const char* ToString(Ease ease);
// "outQuad", "OutQuad" and "out-quad" all name Ease::OutQuad.
Result<Ease> ParseEase(std::string_view name);

}  // namespace Engine
