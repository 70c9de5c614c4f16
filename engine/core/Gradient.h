#pragma once

#include "engine/core/Color.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Engine {

// Blend: colours are interpolated between keys. Fixed: each key's value holds over the stretch
// that ends at that key (the first key at or after t wins).
enum class GradientMode { Blend, Fixed };

struct GradientColorKey {
    Color color;        // its alpha is ignored: alpha comes from the alpha keys
    float time = 0.0f;  // 0..1
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
    bool operator==(const GradientAlphaKey&) const = default;
};

// Colour over a normalised time 0..1, from separate colour and alpha keys. Without keys it is
// opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // Keys are sorted by time; times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // t is clamped to 0..1. Allocation-free.
    Color Evaluate(float t) const;

    // {"mode": "blend"|"fixed", "colorKeys": [{"time": t, "color": <colour>}...],
    //  "alphaKeys": [{"time": t, "alpha": a}...]}; every member is optional. Engine::JsonReader
    // reads it back.
    nlohmann::json ToJson() const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace Engine
