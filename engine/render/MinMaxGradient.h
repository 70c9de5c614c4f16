#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"

namespace Engine {

// A colour setting of particles: one colour, one gradient, or a random pick between two colours
// or two gradients for each particle.
struct MinMaxGradient {
    enum class Mode { Color, Gradient, TwoColors, TwoGradients };

    Mode mode = Mode::Color;
    Color colorMin = Color::White();  // the colour of Mode::Color
    Color colorMax = Color::White();
    Gradient gradientMin;  // the gradient of Mode::Gradient
    Gradient gradientMax;

    static MinMaxGradient Single(const Color& color);
    static MinMaxGradient Single(const Gradient& gradient);
    static MinMaxGradient Between(const Color& min, const Color& max);
    static MinMaxGradient Between(const Gradient& min, const Gradient& max);

    // Whether a colour takes random draws (every mode but a single colour).
    bool IsRandom() const { return mode != Mode::Color; }
    // The one colour a single-colour reader sees: the colour, or the first end of the range (a
    // gradient's start).
    Color SingleColor() const;
    // The colour of one particle: `pick` (0..1) chooses between the two ends, `position` (0..1)
    // the point along a gradient.
    Color Evaluate(float pick, float position) const;
};

}  // namespace Engine
