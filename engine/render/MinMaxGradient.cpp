/*
 * Builds the four kinds of colour setting and turns one into a concrete colour. The factories
 * store the mode together with the pair of ends it uses, and the evaluators switch on that mode,
 * so the other pair keeps its defaults and is not read.
 */
#include "engine/render/MinMaxGradient.h"

namespace Engine {

MinMaxGradient MinMaxGradient::Single(const Color& color) {
    // The mode stays at its default, Mode::Color.
    MinMaxGradient setting;
    setting.colorMin = setting.colorMax = color;
    return setting;
}

MinMaxGradient MinMaxGradient::Single(const Gradient& gradient) {
    MinMaxGradient setting;
    setting.mode = Mode::Gradient;
    setting.gradientMin = setting.gradientMax = gradient;
    return setting;
}

MinMaxGradient MinMaxGradient::Between(const Color& min, const Color& max) {
    MinMaxGradient setting;
    setting.mode = Mode::TwoColors;
    setting.colorMin = min;
    setting.colorMax = max;
    return setting;
}

MinMaxGradient MinMaxGradient::Between(const Gradient& min, const Gradient& max) {
    MinMaxGradient setting;
    setting.mode = Mode::TwoGradients;
    setting.gradientMin = min;
    setting.gradientMax = max;
    return setting;
}

Color MinMaxGradient::SingleColor() const {
    switch (mode) {
        case Mode::Color:
        case Mode::TwoColors:
            return colorMin;
        case Mode::Gradient:
        case Mode::TwoGradients:
            return gradientMin.Evaluate(0.0f);
    }
    return colorMin;
}

Color MinMaxGradient::Evaluate(float pick, float position) const {
    switch (mode) {
        case Mode::Color:
            return colorMin;
        case Mode::Gradient:
            return gradientMin.Evaluate(position);
        case Mode::TwoColors:
            return Color::Lerp(colorMin, colorMax, pick);
        case Mode::TwoGradients:
            // Both gradients are sampled at the same position before blending, so a pick of 0.25
            // gives three quarters of the first and one quarter of the second.
            return Color::Lerp(gradientMin.Evaluate(position), gradientMax.Evaluate(position), pick);
    }
    return colorMin;
}

}  // namespace Engine
