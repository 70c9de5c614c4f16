#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Common {

// Text that is not valid Base64.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over the UTF-8 bytes of a text.
class Base64 {
public:
    Base64() = delete;

    static std::string EncodeTo64(std::string_view toEncode);
    // The decoded bytes as UTF-8 text (a byte sequence that is not UTF-8 becomes U+FFFD). Throws
    // FormatError for text that is not canonical Base64: a length that is not a multiple of four,
    // a character outside the alphabet, misplaced padding or stray bits in the last group.
    static std::string DecodeFrom64(std::string_view toDecode);
    // The decoded bytes as they are, for payloads that are not text. Throws as DecodeFrom64.
    static std::string DecodeBytes(std::string_view toDecode);
};

}  // namespace Common
