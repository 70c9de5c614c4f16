#include "framework/Firebase/Analytics/DoubleFirebaseParameter.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Firebase::Analytics {
namespace {

constexpr int MaxDecimals = 16;
// Doubles are shown with 15 significant digits, so that 0.1 + 0.2 reads 0.3 and not the
// binary noise after it.
constexpr int SignificantDigits = 15;

std::string Fixed(double value, int precision) {
    char buffer[400];  // the longest fixed form of a double is 309 digits before the point
    auto result =
        precision < 0
            ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

DoubleFirebaseParameter::DoubleFirebaseParameter(std::string key, double value)
    : _key(std::move(key)), _value(value) {}

void DoubleFirebaseParameter::ToJson(std::string& builder) const {
    AppendQuoted(builder, _key);
    builder += ':';
    builder += FormatValue(_value);
}

std::string DoubleFirebaseParameter::FormatValue(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";

    const std::string significant = fmt::format("{:.{}g}", value, SignificantDigits);
    double rounded = value;
    std::from_chars(significant.data(), significant.data() + significant.size(), rounded);

    std::string text = Fixed(rounded, -1);  // shortest form that reads back as `rounded`
    std::size_t point = text.find('.');
    if (point != std::string::npos && text.size() - point - 1 > MaxDecimals) {
        text = Fixed(rounded, MaxDecimals);
        while (text.back() == '0')
            text.pop_back();
        point = text.find('.');
    }
    if (point == std::string::npos) {
        text += ".0";
    } else if (point == text.size() - 1) {
        text += '0';
    }
    return text;
}

}  // namespace Firebase::Analytics
