#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

// How deeply arrays and objects may nest in a document read from outside. Authored content and
// stored records are a few levels deep; the limit keeps a hostile document from exhausting the
// stack (the CBOR decoder recurses per level, and so does every walk over the tree afterwards).
inline constexpr int MaxJsonDepth = 64;

// Parses JSON text; a syntax error comes back as the parser's message (with its byte position), a
// document nested deeper than MaxJsonDepth as "nested deeper than 64 levels".
Result<nlohmann::json> ParseJson(std::string_view text);

// Decodes a CBOR item, with the same depth limit and messages as ParseJson.
Result<nlohmann::json> ParseCbor(std::span<const std::uint8_t> bytes);

}  // namespace Engine
