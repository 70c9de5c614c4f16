#pragma once

#include <string>
#include <string_view>

namespace Engine::Utf8 {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValid(std::string_view bytes);
// The bytes with every ill-formed sequence replaced by U+FFFD, as decoders of UTF-8 text do.
std::string Sanitize(std::string bytes);

}  // namespace Engine::Utf8
