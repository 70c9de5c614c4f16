#pragma once

#include "engine/core/Color.h"

namespace Engine {

// Scene-wide lighting that is not a component: the hemisphere ambient light, the sky behind the
// scene and linear distance fog.
struct RenderEnvironment {
    Color ambientColor{0.36f, 0.38f, 0.43f, 1.0f};  ///< ambient light from above (the open sky)
    Color groundAmbient{0.2f, 0.19f, 0.2f, 1.0f};   ///< ambient light from below (the ground's bounce)
    // A camera's background becomes a gradient: its own colour at the horizon, this one straight up.
    bool sky = false;
    Color skyZenith{0.35f, 0.55f, 0.85f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.8f, 0.9f, 1.0f};
    float fogStart = 20.0f;  ///< world units from the camera where fog begins
    float fogEnd = 80.0f;    ///< world units where the fog colour is all that is left
};

// The environment the renderers draw with. Main thread only; themes change it.
class RenderSettings {
public:
    static const RenderEnvironment& Environment();
    static void SetEnvironment(const RenderEnvironment& environment);
    // Back to the defaults. Tests call this in set-up.
    static void Reset();
};

}  // namespace Engine
