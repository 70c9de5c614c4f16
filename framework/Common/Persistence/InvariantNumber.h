#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Common {

// Numbers as they are stored: always with the invariant conventions (a "." decimal point, no
// grouping, "-" for negatives), whatever the interface language, so that a value stored while
// the game ran in German reads back identically in English. Built on std::to_chars and
// std::from_chars, which never consult a locale.
class InvariantNumber {
public:
    InvariantNumber() = delete;

    // Decimal digits with a leading "-" for negatives.
    static std::string FormatLong(std::int64_t value);
    // A signed 64-bit decimal integer, optionally signed and surrounded by white space; nullopt
    // for anything else (including out-of-range values).
    static std::optional<std::int64_t> ParseLong(std::string_view text);

    // The shortest text that parses back to the identical value ("0.1", "1e+20", "-0");
    // "NaN", "Infinity" and "-Infinity" for the special values.
    static std::string FormatDouble(double value);
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace Common
