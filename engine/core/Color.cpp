/*
 * Blends colours and converts them to and from hex text and JSON. FromJson picks a reader by the
 * shape of the value and passes strings to FromHex; in each form a missing alpha means opaque.
 * JSON arrays carry the channels as they are, while hex text limits them to 0..1 in 8 bits.
 */
#include "engine/core/Color.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// NaN is replaced first because clamp would let it through and lround has no defined result for
// it. Halves round away from zero: 0.5 becomes 127.5, then 128, written as 80.
int ToByte(float channel) {
    const float c = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<int>(std::lround(c * 255.0f));
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

// A t outside 0..1 extrapolates: from 0.2 to 0.6 at 1.5 gives 0.8.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Result<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return Result<Color>::Failure(
            fmt::format("\"{}\" is not a colour of the form #RRGGBB or #RRGGBBAA", text));
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give three passes and leave alpha at 1; nine give a fourth pass that reads
    // alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return Result<Color>::Failure(
                fmt::format("\"{}\" has a character that is not a hex digit", text));
        // "80" becomes 8 * 16 + 0 = 128, stored as 128 / 255. ToByte rounds that back to 128, so
        // hex text survives a round trip apart from letter case and an added alpha.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Result<Color>::Success({channels[0], channels[1], channels[2], channels[3]});
}

std::string Color::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

// Channels are not clamped, so values above 1 are kept here, unlike in ToHex.
nlohmann::json Color::ToJson() const {
    return nlohmann::json::array({r, g, b, a});
}

Result<Color> Color::FromJson(const nlohmann::json& json) {
    if (json.is_string())
        return FromHex(json.get_ref<const std::string&>());
    float channels[4] = {0, 0, 0, 1};
    if (json.is_array()) {
        // This check also keeps the loop inside the four-element channel array.
        if (json.size() != 3 && json.size() != 4)
            return Result<Color>::Failure("a colour array needs 3 or 4 numbers [r, g, b, a]");
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number())
                return Result<Color>::Failure(fmt::format("[{}]: a colour channel must be a number", i));
            channels[i] = json[i].get<float>();
        }
    } else if (json.is_object()) {
        static constexpr const char* names[] = {"r", "g", "b", "a"};
        for (std::size_t i = 0; i < 4; ++i) {
            auto it = json.find(names[i]);
            if (it == json.end()) {
                // Only alpha, at index 3, may be absent.
                if (i < 3)
                    return Result<Color>::Failure(fmt::format("{}: missing colour channel", names[i]));
                continue;
            }
            if (!it->is_number())
                return Result<Color>::Failure(fmt::format("{}: a colour channel must be a number", names[i]));
            channels[i] = it->get<float>();
        }
    } else {
        return Result<Color>::Failure(
            "a colour must be \"#RRGGBB[AA]\", [r, g, b, a] or {\"r\", \"g\", \"b\", \"a\"}");
    }
    return Result<Color>::Success({channels[0], channels[1], channels[2], channels[3]});
}

}  // namespace Engine
