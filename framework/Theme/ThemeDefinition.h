#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/render/MinMaxGradient.h"

#include <memory>
#include <string>
#include <vector>

namespace Theme {

// The start colour of a themed particle emitter: one colour, one gradient, or a random pick
// between two of either for each particle.
using ParticleColorSetting = Engine::MinMaxGradient;

// A palette: every themed element of the scene takes its value from the current theme by its
// own index in one of these lists.
class ThemeDefinition {
public:
    std::string name;
    std::vector<Engine::Color> colors;
    std::vector<std::string> sprites;  // sprite names, resolved by the UI's atlases
    std::vector<ParticleColorSetting> particlesColor;
    std::vector<Engine::Gradient> gradients;

    // "theme: " and the name.
    std::string ToString() const { return "theme: " + name; }
};

using ThemePtr = std::shared_ptr<const ThemeDefinition>;
// The themes a scene draws from.
using ThemeList = std::vector<ThemePtr>;

}  // namespace Theme
