/*
 * Builds keyframed curves, evaluates them and converts them to and from JSON. The constructor and
 * AddKey keep the keys in time order, and Evaluate's binary search depends on that. FromJson sends
 * each key through ReadKey and ReadFloat, stops at the first error, and gives the parsed keys to
 * the constructor, so keys in a document may come in any order.
 */
#include "engine/core/AnimationCurve.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// JSON has no number for infinity, so an infinite tangent travels as text, which ReadFloat turns
// back into a float.
nlohmann::json TangentToJson(float tangent) {
    if (std::isinf(tangent))
        return tangent > 0 ? "Infinity" : "-Infinity";
    return tangent;
}

Result<float> ReadFloat(const nlohmann::json& json, const std::string& where, bool allowInfinity) {
    if (json.is_number())
        return Result<float>::Success(json.get<float>());
    if (allowInfinity && json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "Infinity")
            return Result<float>::Success(std::numeric_limits<float>::infinity());
        if (text == "-Infinity")
            return Result<float>::Success(-std::numeric_limits<float>::infinity());
    }
    return Result<float>::Failure(fmt::format("{}: expected a number{}", where,
                                              allowInfinity ? " (or \"Infinity\"/\"-Infinity\")" : ""));
}

// Both layouts fill the same four slots: 0 and 1 are time and value, 2 and 3 the tangents. Hence
// `i >= 2` is the test for where infinity is allowed, and a tangent that is left out stays 0.
Result<Keyframe> ReadKey(const nlohmann::json& json, const std::string& where) {
    using R = Result<Keyframe>;
    static constexpr const char* names[] = {"time", "value", "inTangent", "outTangent"};
    float fields[4] = {0, 0, 0, 0};
    if (json.is_array()) {
        if (json.size() != 2 && json.size() != 4)
            return R::Failure(where + ": expected [time, value] or [time, value, inTangent, outTangent]");
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto f = ReadFloat(json[i], fmt::format("{}[{}]", where, i), i >= 2);
            if (!f)
                return R::Failure(f.Error());
            fields[i] = f.Value();
        }
    } else if (json.is_object()) {
        for (std::size_t i = 0; i < 4; ++i) {
            auto it = json.find(names[i]);
            if (it == json.end()) {
                if (i < 2)
                    return R::Failure(fmt::format("{}.{}: missing", where, names[i]));
                continue;
            }
            auto f = ReadFloat(*it, fmt::format("{}.{}", where, names[i]), i >= 2);
            if (!f)
                return R::Failure(f.Error());
            fields[i] = f.Value();
        }
    } else {
        return R::Failure(where + ": expected a key [time, value, inTangent, outTangent]");
    }
    // A number too large for a float, such as 1e300, can arrive here as infinity although the text
    // form was refused. Evaluate needs finite times to order keys and divide by their distance.
    if (!std::isfinite(fields[0]) || !std::isfinite(fields[1]))
        return R::Failure(where + ": time and value must be finite");
    return R::Success({fields[0], fields[1], fields[2], fields[3]});
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Two keys at the same time form a jump: the earlier one ends the segment on its left and the
    // later one starts the segment on its right, so swapping them would change the curve.
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below. The curve becomes a single key, and valueEnd is
    // dropped.
    if (timeStart == timeEnd)
        return AnimationCurve({{timeStart, valueStart, 0, 0}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

// Flat tangents at both ends give a slow start and finish: going from 0 to 1, a quarter of the
// time yields 0.15625 and half of it 0.5.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // NaN must be caught here: it compares false with every key, so the search below would return
    // end() and dereference it.
    if (std::isnan(time) || time <= first.time)
        return first.value;
    if (time >= last.time)
        return last.value;

    // The early returns leave first.time < time < last.time, so the search finds neither begin()
    // nor end(), and both `next` and `next - 1` are real keys.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    // Written as a negation so that a NaN distance is also kept away from the division.
    if (!(dt > 0.0f))
        return k1.value;
    // An infinite tangent on either side makes the segment a step, since the polynomial would
    // yield infinity or NaN. The jump happens exactly at k1.time, where the search moves on to the
    // next segment.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;

    // Hermite weights over s in 0..1. Tangents are per unit of time, so they are scaled by dt. For
    // Linear(0, 10, 2, 20) at time 0.5, s is 0.25 and the terms are 8.4375 + 1.40625 + 3.125 -
    // 0.46875 = 12.5.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Inserts after any keys with the same time, the order the constructor's stable sort would give,
// so no new sort is needed.
void AnimationCurve::AddKey(const Keyframe& key) {
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, ByTime), key);
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& k : _keys)
        keys.push_back({k.time, k.value, TangentToJson(k.inTangent), TangentToJson(k.outTangent)});
    return {{"keys", keys}};
}

Result<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json) {
    using R = Result<AnimationCurve>;
    const nlohmann::json* keys = &json;
    // Makes error paths match the document: a bad value in the second key reads "keys[1][1]" for
    // the object form and "[1][1]" for a bare array.
    std::string prefix;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end())
            return R::Failure("keys: missing");
        keys = &*it;
        prefix = "keys";
    }
    if (!keys->is_array())
        return R::Failure((prefix.empty() ? "a curve" : prefix) + ": expected an array of keys");
    std::vector<Keyframe> parsed;
    parsed.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        auto key = ReadKey((*keys)[i], fmt::format("{}[{}]", prefix, i));
        if (!key)
            return R::Failure(key.Error());
        parsed.push_back(key.Value());
    }
    return R::Success(AnimationCurve(std::move(parsed)));
}

}  // namespace Engine
