#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace Common {

// Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over the UTF-8 bytes of a text.
class Base64 {
public:
    Base64() = delete;

    static std::string EncodeTo64(std::string_view toEncode);
    // The decoded bytes as UTF-8 text (a byte sequence that is not UTF-8 becomes U+FFFD). Fails,
    // saying why and where, for text that is not canonical Base64: a length that is not a multiple
    // of four, a character outside the alphabet, misplaced padding or stray bits in the last group.
    static Engine::Result<std::string> DecodeFrom64(std::string_view toDecode);
    // The decoded bytes as they are, for payloads that are not text. Fails as DecodeFrom64.
    static Engine::Result<std::string> DecodeBytes(std::string_view toDecode);
};

}  // namespace Common
