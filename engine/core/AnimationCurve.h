#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per unit of time)
    float outTangent = 0.0f;  // slope leaving the key; an infinite tangent holds the left value (a step)
    bool operator==(const Keyframe&) const = default;
};

// A keyframed curve: cubic Hermite between keys, the first/last value outside them, 0 when empty.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (keys with equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Allocation-free; a NaN time gives the first key's value.
    float Evaluate(float time) const;

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }
    bool Empty() const { return _keys.empty(); }

    // {"keys": [[time, value, inTangent, outTangent], ...]}. Reading also accepts [time, value] pairs,
    // key objects {"time", "value", "inTangent", "outTangent"} (tangents optional), a bare array of keys,
    // and the texts "Infinity" / "-Infinity" for tangents (written that way too).
    nlohmann::json ToJson() const;
    static Result<AnimationCurve> FromJson(const nlohmann::json& json);

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
