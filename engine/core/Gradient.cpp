/*
 * Evaluates a colour gradient from two independent key lists, one for colour and one for alpha,
 * and writes it as JSON. SetKeys clamps and sorts both lists; Evaluate depends on that order,
 * because EvaluateKeys does a binary search in each list.
 */
#include "engine/core/Gradient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

template <typename Key, typename Value, typename Get, typename Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get,
                   Mix mix) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    if (t >= keys.back().time)
        return get(keys.back());
    // First key strictly after t; t lies in [previous.time, next.time).
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The early returns leave t strictly between the first and last times, so next is neither
    // begin() nor end() and a previous key exists.
    auto previous = next - 1;
    // With keys at 0, 0.5 and 1, t = 0.3 and t = 0.5 both give the key at 0.5, and t = 0.6 gives
    // the key at 1.
    if (mode == GradientMode::Fixed)
        return previous->time == t ? get(*previous) : get(*next);
    const float span = next->time - previous->time;
    // Keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4 = 0.25.
    const float s = span > 0.0f ? (t - previous->time) / span : 1.0f;
    return mix(get(*previous), get(*next), s);
}

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    // NaN passes through std::clamp and would break the ordering the sort needs, so it becomes 0.
    for (auto& key : keys)
        key.time = std::isnan(key.time) ? 0.0f : std::clamp(key.time, 0.0f, 1.0f);
    // Stable, so keys with equal times keep the caller's order: two at 0.5 make a hard step,
    // blending towards the first below 0.5 and starting from the second at 0.5.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortKeys(colorKeys);
    SortKeys(alphaKeys);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    Color color = EvaluateKeys(
        _colorKeys, t, _mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); });
    color.a = EvaluateKeys(
        _alphaKeys, t, _mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float s) { return a + (b - a) * s; });
    return color;
}

nlohmann::json Gradient::ToJson() const {
    nlohmann::json colors = nlohmann::json::array();
    for (const auto& key : _colorKeys) {
        // Evaluate replaces a colour key's alpha, so it is written as 1.
        Color opaque = key.color;
        opaque.a = 1.0f;
        colors.push_back({{"time", key.time}, {"color", opaque.ToJson()}});
    }
    nlohmann::json alphas = nlohmann::json::array();
    for (const auto& key : _alphaKeys)
        alphas.push_back({{"time", key.time}, {"alpha", key.alpha}});
    return {{"mode", _mode == GradientMode::Fixed ? "fixed" : "blend"},
            {"colorKeys", colors},
            {"alphaKeys", alphas}};
}

}  // namespace Engine
