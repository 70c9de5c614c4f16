#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {

struct LightSettings {
    Color color = Color::White();
    float intensity = 0.8f;        ///< multiplies the colour
    bool shadows = true;           ///< casts shadows from the shadow map
    float shadowStrength = 0.6f;   ///< 0..1, how much of the light a shadow takes away
    float shadowDistance = 30.0f;  ///< world units around the camera's view covered by the shadow map
    float shadowBias = 0.002f;     ///< depth offset against self-shadowing, in shadow-map depth units
};

// The scene's directional light: it shines along its transform's forward (+Z). The renderer uses
// the first active one it finds; without any, the scene is lit by the ambient colour alone.
class Light : public ComponentT<Light> {
public:
    explicit Light(const LightSettings& settings = {}) : _settings(settings) {}

    const LightSettings& Settings() const { return _settings; }
    void SetSettings(const LightSettings& settings) { _settings = settings; }
    Color LightColor() const { return _settings.color; }
    void SetColor(const Color& color) { _settings.color = color; }
    float Intensity() const { return _settings.intensity; }
    void SetIntensity(float intensity) { _settings.intensity = intensity; }
    bool Shadows() const { return _settings.shadows; }
    void SetShadows(bool shadows) { _settings.shadows = shadows; }

private:
    LightSettings _settings;
};

}  // namespace Engine
