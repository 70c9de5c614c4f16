#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/Result.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reads an authored JSON document into records. It keeps the path of the member being read and the
// first problem met, reported as "<source>: <path>: <what>", e.g.
// "content/levels/a.json: objects[3].position: expected an array of 3 numbers".
//
// Every Parse/Read returns false on a problem and leaves `out` untouched; after the first problem
// the reader stays failed and later calls keep failing, so a loader can read member after member
// and test once at the end. Numbers must be finite and fit the target type; nothing throws.
class JsonReader {
public:
    using Json = nlohmann::json;

    explicit JsonReader(std::string source) : _source(std::move(source)) {}

    const std::string& Source() const { return _source; }
    bool Ok() const { return !_failed; }
    // "<source>: <path>: <message>" of the first problem ("<source>: <message>" at the root).
    std::string Error() const;
    // Records a problem (only the first one is kept). Always returns false.
    bool Fail(std::string_view path, std::string_view message);

    // "a.b", "a[3]"; a member of the root is just its name.
    static std::string Member(std::string_view path, std::string_view name);
    static std::string Index(std::string_view path, std::size_t index);

    // The node must be an object whose members are all among `known` (a misspelt member is an
    // error, not silently a default).
    bool ExpectObject(const Json& node, std::string_view path, std::initializer_list<std::string_view> known);

    bool Parse(const Json& node, std::string_view path, float& out);
    bool Parse(const Json& node, std::string_view path, std::int32_t& out);
    bool Parse(const Json& node, std::string_view path, bool& out);
    bool Parse(const Json& node, std::string_view path, std::string& out);
    bool Parse(const Json& node, std::string_view path, glm::vec2& out);
    bool Parse(const Json& node, std::string_view path, glm::vec3& out);
    // [x, y, z, w] (normalised on reading; a zero quaternion is refused), or Euler angles [x, y, z]
    // in degrees in the engine's convention (Z, then X, then Y).
    bool Parse(const Json& node, std::string_view path, glm::quat& out);
    // Any form Color::FromJson reads.
    bool Parse(const Json& node, std::string_view path, Color& out);
    // {"mode": "blend" | "fixed", "colorKeys": [{"time", "color"}, ...], "alphaKeys": [{"time",
    // "alpha"}, ...]}, every member optional but those of a key.
    bool Parse(const Json& node, std::string_view path, Gradient& out);
    // Any form AnimationCurve::FromJson reads; every number in it must fit a float.
    bool Parse(const Json& node, std::string_view path, AnimationCurve& out);

    // An array, each element read with parseOne(element, elementPath, value).
    template <typename T, typename ParseOne>
    bool ParseArray(const Json& node, std::string_view path, std::vector<T>& out, ParseOne&& parseOne) {
        if (!Ok())
            return false;
        if (!node.is_array())
            return Fail(path, "expected an array");
        std::vector<T> values;
        values.reserve(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            T value{};
            if (!parseOne(node[i], Index(path, i), value))
                return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }
    // An array of values that Parse reads.
    template <typename T>
    bool ParseArray(const Json& node, std::string_view path, std::vector<T>& out) {
        return ParseArray(node, path, out, [this](const Json& element, const std::string& at, T& value) {
            return Parse(element, at, value);
        });
    }

    template <typename T>
    bool Parse(const Json& node, std::string_view path, std::vector<T>& out) {
        return ParseArray(node, path, out);
    }

    // Member `name` of `object` (the object at `path`): absent leaves `out` as it is; present must
    // parse. Required: absent is an error "<path>.<name>: missing".
    template <typename T>
    bool Read(const Json& object, std::string_view path, std::string_view name, T& out) {
        if (!Ok())
            return false;
        const Json* member = Find(object, name);
        return member == nullptr || Parse(*member, Member(path, name), out);
    }
    template <typename T>
    bool Require(const Json& object, std::string_view path, std::string_view name, T& out) {
        if (!Ok())
            return false;
        const Json* member = Find(object, name);
        if (member == nullptr)
            return Fail(Member(path, name), "missing");
        return Parse(*member, Member(path, name), out);
    }

    // The member, or nullptr when absent (or `object` is not an object).
    static const Json* Find(const Json& object, std::string_view name);

private:
    bool ParseNumber(const Json& node, std::string_view path, float& out);
    template <std::size_t N>
    bool ParseFloats(const Json& node, std::string_view path, float (&out)[N]);
    bool CheckCurveNumbers(const Json& node, std::string_view path, int depth);

    std::string _source;
    std::string _error;
    bool _failed = false;
};

// The JSON document in `text`; a syntax error is "<source>: <parser message>".
Result<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view source);

}  // namespace Engine
