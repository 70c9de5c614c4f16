#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace Engine {

// Parses JSON text; a syntax error comes back as the parser's message (with its byte position).
Result<nlohmann::json> ParseJson(std::string_view text);

}  // namespace Engine
