#include "engine/core/JsonText.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

namespace Engine {
namespace {

using Json = nlohmann::json;

// A first pass that builds nothing: it stops at the first array or object opened deeper than
// MaxJsonDepth, before the decoder has recursed any further, and keeps the parser's own message
// for a syntax error.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        if (_error.empty())
            _error = error.what();
        return false;
    }

    // Set by the first event that refused to go on.
    const std::string& Error() const { return _error; }

private:
    bool Open() {
        if (++_depth <= MaxJsonDepth)
            return true;
        _error = fmt::format("nested deeper than {} levels", MaxJsonDepth);
        return false;
    }
    bool Close() {
        --_depth;
        return true;
    }

    int _depth = 0;
    std::string _error;
};

template <typename Input>
Result<Json> Decode(const Input& input, nlohmann::json::input_format_t format) {
    DepthCheck check;
    const bool ok = Json::sax_parse(input.begin(), input.end(), &check, format, true);
    if (!ok)
        return Result<Json>::Failure(check.Error().empty() ? std::string("unreadable document")
                                                           : check.Error());
    // Bounded now, so the real decoder cannot recurse past the limit; it still reports what a
    // SAX pass does not see (none expected, but its message is the one to give).
    Json parsed = format == nlohmann::json::input_format_t::json
                      ? Json::parse(input.begin(), input.end(), nullptr, false)
                      : Json::from_cbor(input.begin(), input.end(), true, false);
    if (parsed.is_discarded())
        return Result<Json>::Failure("unreadable document");
    return Result<Json>::Success(std::move(parsed));
}

}  // namespace

Result<Json> ParseJson(std::string_view text) {
    return Decode(text, nlohmann::json::input_format_t::json);
}

Result<Json> ParseCbor(std::span<const std::uint8_t> bytes) {
    return Decode(bytes, nlohmann::json::input_format_t::cbor);
}

}  // namespace Engine
