#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Engine {

// An RGBA colour with float channels, nominally 0..1 (values above 1 are allowed for HDR use).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // t is clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // "#RRGGBB" or "#RRGGBBAA" (hex digits in either case).
    static Result<Color> FromHex(std::string_view text);
    // "#RRGGBBAA", channels clamped to 0..1 and rounded to 8 bits.
    std::string ToHex() const;

    // JSON: written as [r, g, b, a]; read from that (alpha optional), from {"r","g","b","a"} (alpha
    // optional) or from a hex string.
    nlohmann::json ToJson() const;
    static Result<Color> FromJson(const nlohmann::json& json);

    bool operator==(const Color&) const = default;
};

}  // namespace Engine
