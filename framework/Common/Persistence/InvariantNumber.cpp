/*
 * Converts 64-bit integers and doubles to text and back with to_chars and from_chars. Both parsers
 * trim white space, drop one leading plus sign and then demand that the number fill the rest of
 * the text. Failure comes back as nullopt, so callers pick their own default.
 */
#include "framework/Common/Persistence/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Common {

namespace {

std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no "+"; a "+" followed by another sign is still refused by from_chars.
std::string_view SkipPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5", "++5" and a lone "+" keep their plus and so fail in
    // from_chars.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

}  // namespace

std::string InvariantNumber::FormatLong(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminating zero, hence the end pointer below.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::optional<std::int64_t> InvariantNumber::ParseLong(std::string_view text) {
    text = SkipPlus(Trim(text));
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early counts as failure: "12x" parses 12 but leaves "x", so the result is nullopt.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string InvariantNumber::FormatDouble(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest round-trip form of a double needs at most 24 characters, such as
    // -2.2250738585072014e-308.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::optional<double> InvariantNumber::ParseDouble(std::string_view text) {
    text = SkipPlus(Trim(text));
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A magnitude outside the range of double, such as "1e400", sets ec and gives nullopt rather
    // than infinity.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace Common
