/*
 * Turns nodes of a parsed JSON tree into engine values, checking type and range before storing
 * them. Each reader works on locals and assigns `out` as its last step, which is how a failed read
 * leaves the caller's value alone. Problems found by the reader end in Fail, which latches the
 * first message; the Parse overloads then refuse further work through Ok(). Curve and gradient
 * readers extend the path with Member and Index as they descend, so the message points at the
 * innermost node at fault.
 */
#include "engine/assets/JsonReader.h"

#include "engine/core/JsonText.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Curves are a few levels deep; anything deeper is not a curve, and bounding the walk keeps a
// hostile document from exhausting the stack.
constexpr int MaxCurveDepth = 8;

// Being finite as a double is not enough: 1e300 passes isfinite, yet converting it to float is
// undefined because it lies outside float's range.
bool FitsFloat(double value) {
    return std::isfinite(value) && std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Joins a path and a nested error that already starts with its own member or index.
std::string Nest(std::string_view path, const std::string& inner) {
    // An index attaches without a dot: "curve" with "[2]: bad" gives "curve[2]: bad", while
    // "curve" with "keys: bad" gives "curve.keys: bad".
    if (inner.empty() || inner.front() == '[')
        return fmt::format("{}{}", path, inner);
    return path.empty() ? inner : fmt::format("{}.{}", path, inner);
}

}  // namespace

std::string JsonReader::Error() const {
    return _error.empty() ? std::string() : fmt::format("{}: {}", _source, _error);
}

bool JsonReader::Fail(std::string_view path, std::string_view message) {
    if (!_failed) {
        _failed = true;
        _error = path.empty() ? std::string(message) : fmt::format("{}: {}", path, message);
    }
    // The constant false lets callers record a problem and return in one expression, as in `return
    // Fail(...)` or `check || Fail(...)`.
    return false;
}

std::string JsonReader::Member(std::string_view path, std::string_view name) {
    return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
}

std::string JsonReader::Index(std::string_view path, std::size_t index) {
    return fmt::format("{}[{}]", path, index);
}

// The pointer refers into `object`, so use it only while that document is alive and unmodified. A
// member holding JSON null counts as present and gives a non-null pointer.
const JsonReader::Json* JsonReader::Find(const Json& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Checks only for members outside `known`; a listed member that is absent passes here and is left
// to Require or to a default.
bool JsonReader::ExpectObject(const Json& node, std::string_view path,
                              std::initializer_list<std::string_view> known) {
    if (!Ok())
        return false;
    if (!node.is_object())
        return Fail(path, "expected an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool listed = false;
        for (std::string_view name : known)
            listed = listed || it.key() == name;
        if (!listed)
            return Fail(Member(path, it.key()), "unknown member");
    }
    return true;
}

// Does not test Ok(); the callers do that first. Whole numbers are accepted too, so 3 reads as
// 3.0.
bool JsonReader::ParseNumber(const Json& node, std::string_view path, float& out) {
    if (!node.is_number())
        return Fail(path, "expected a number");
    const auto value = node.get<double>();
    if (!FitsFloat(value))
        return Fail(path, "expected a finite number");
    out = static_cast<float>(value);
    return true;
}

template <std::size_t N>
bool JsonReader::ParseFloats(const Json& node, std::string_view path, float (&out)[N]) {
    if (!node.is_array() || node.size() != N)
        return Fail(path, fmt::format("expected an array of {} numbers", N));
    // Read into a temporary first, otherwise a bad third element would leave the first two already
    // written to `out`.
    float values[N];
    for (std::size_t i = 0; i < N; ++i) {
        if (!ParseNumber(node[i], Index(path, i), values[i]))
            return false;
    }
    for (std::size_t i = 0; i < N; ++i)
        out[i] = values[i];
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, float& out) {
    return Ok() && ParseNumber(node, path, out);
}

bool JsonReader::Parse(const Json& node, std::string_view path, std::int32_t& out) {
    if (!Ok())
        return false;
    // The test is on how the number was written: 3 is an integer, 3.0 is stored as floating point
    // and refused.
    if (!node.is_number_integer())
        return Fail(path, "expected an integer");
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    // Values stored as unsigned are compared as unsigned. Read as int64, 18446744073709551615
    // would turn into -1 and slip through the range test.
    const bool fits = node.is_number_unsigned()
                          ? node.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                          : node.get<std::int64_t>() >= min && node.get<std::int64_t>() <= max;
    if (!fits)
        return Fail(path, fmt::format("expected an integer from {} to {}", min, max));
    out = static_cast<std::int32_t>(node.get<std::int64_t>());
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, bool& out) {
    if (!Ok())
        return false;
    if (!node.is_boolean())
        return Fail(path, "expected true or false");
    out = node.get<bool>();
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, std::string& out) {
    if (!Ok())
        return false;
    if (!node.is_string())
        return Fail(path, "expected a string");
    out = node.get<std::string>();
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, glm::vec2& out) {
    float v[2] = {};
    if (!Ok() || !ParseFloats(node, path, v))
        return false;
    out = {v[0], v[1]};
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, glm::vec3& out) {
    float v[3] = {};
    if (!Ok() || !ParseFloats(node, path, v))
        return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, glm::quat& out) {
    if (!Ok())
        return false;
    // The element count picks the form: three numbers are Euler angles, four are a quaternion.
    if (node.is_array() && node.size() == 3) {
        float euler[3];
        if (!ParseFloats(node, path, euler))
            return false;
        out = Transform::EulerToQuaternion({euler[0], euler[1], euler[2]});
        return true;
    }
    if (!node.is_array() || node.size() != 4)
        return Fail(path, "expected a quaternion [x, y, z, w] or Euler angles [x, y, z] in degrees");
    float q[4];
    if (!ParseFloats(node, path, q))
        return false;
    // Summed in double: squares of large floats overflow a float.
    const double length =
        std::sqrt(double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] + double(q[3]) * q[3]);
    // Lengths up to 1e-6 are refused along with exact zero, since the division below needs a
    // usable length.
    if (!(length > 1e-6))
        return Fail(path, "a quaternion must not be zero");
    // glm's constructor takes w first while the JSON has it last, hence q[3] leading. For example
    // [0, 0, 0, 2] has length 2 and becomes w = 1 with x, y and z at 0.
    out = glm::quat(static_cast<float>(q[3] / length), static_cast<float>(q[0] / length),
                    static_cast<float>(q[1] / length), static_cast<float>(q[2] / length));
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, Color& out) {
    if (!Ok())
        return false;
    auto color = Color::FromJson(node);
    if (!color)
        return Fail(path, color.Error());
    const Color& c = color.Value();
    // Tested on the converted channels, because Color::FromJson does the reading here and
    // ParseNumber's range check is not involved.
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a))
        return Fail(path, "colour channels must be finite numbers");
    out = c;
    return true;
}

// Walks the whole subtree, looking only at numbers and depth; strings, booleans and nulls pass and
// are left to AnimationCurve::FromJson. The root is depth 0, so a number in {"keys": [[0, 1]]}
// sits at depth 3, and depth 9 is the first refused.
bool JsonReader::CheckCurveNumbers(const Json& node, std::string_view path, int depth) {
    if (depth > MaxCurveDepth)
        return Fail(path, "nested too deeply for a curve");
    if (node.is_number())
        return FitsFloat(node.get<double>()) || Fail(path, "expected a finite number");
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (!CheckCurveNumbers(node[i], Index(path, i), depth + 1))
                return false;
        }
    } else if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!CheckCurveNumbers(it.value(), Member(path, it.key()), depth + 1))
                return false;
        }
    }
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, AnimationCurve& out) {
    if (!Ok())
        return false;
    if (!node.is_array() && !node.is_object())
        return Fail(path, "expected a curve: {\"keys\": [[time, value, inTangent, outTangent], ...]}");
    // Must come before FromJson, so that the conversion is handed only numbers that fit a float
    // and a tree of bounded depth.
    if (!CheckCurveNumbers(node, path, 0))
        return false;
    auto curve = AnimationCurve::FromJson(node);
    // Fail gets an empty path because Nest has already put the path into the message; passing it
    // again would print it twice.
    if (!curve) {
        // The curve names the member or index it stopped at; hang it under this path.
        return Fail({}, Nest(path, curve.Error()));
    }
    out = std::move(curve).Value();
    return true;
}

bool JsonReader::Parse(const Json& node, std::string_view path, Gradient& out) {
    if (!ExpectObject(node, path, {"mode", "colorKeys", "alphaKeys"}))
        return false;
    GradientMode mode = GradientMode::Blend;
    if (const Json* member = Find(node, "mode")) {
        std::string name;
        if (!Parse(*member, Member(path, "mode"), name))
            return false;
        if (name != "blend" && name != "fixed")
            return Fail(Member(path, "mode"), "expected \"blend\" or \"fixed\"");
        mode = name == "fixed" ? GradientMode::Fixed : GradientMode::Blend;
    }
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // ParseArray supplies the element's path as `at`, so a second key without a time is reported
    // as "colorKeys[1].time: missing" when the gradient is the root.
    auto colorKey = [this](const Json& key, const std::string& at, GradientColorKey& value) {
        return ExpectObject(key, at, {"time", "color"}) && Require(key, at, "time", value.time) &&
               Require(key, at, "color", value.color);
    };
    auto alphaKey = [this](const Json& key, const std::string& at, GradientAlphaKey& value) {
        return ExpectObject(key, at, {"time", "alpha"}) && Require(key, at, "time", value.time) &&
               Require(key, at, "alpha", value.alpha);
    };
    // An absent list is not an error: its vector stays empty and goes to Gradient like that.
    const Json* colorKeys = Find(node, "colorKeys");
    if (colorKeys != nullptr && !ParseArray(*colorKeys, Member(path, "colorKeys"), colors, colorKey))
        return false;
    const Json* alphaKeys = Find(node, "alphaKeys");
    if (alphaKeys != nullptr && !ParseArray(*alphaKeys, Member(path, "alphaKeys"), alphas, alphaKey))
        return false;
    // Replaces the whole gradient. Members left out do not keep what `out` held before; they fall
    // back to blend mode and empty key lists.
    out = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

// Only the error is changed, by putting the source in front; a parsed document passes through as
// it is.
Result<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view source) {
    auto parsed = ParseJson(text);
    if (!parsed)
        return Result<nlohmann::json>::Failure(fmt::format("{}: {}", source, parsed.Error()));
    return parsed;
}

}  // namespace Engine
