/*
 * Turns exceptions thrown by the JSON library while parsing into failed results that carry the
 * exception's message.
 */
#include "engine/core/JsonText.h"

namespace Engine {

Result<nlohmann::json> ParseJson(std::string_view text) {
    try {
        return Result<nlohmann::json>::Success(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        return Result<nlohmann::json>::Failure(e.what());
    }
}

}  // namespace Engine
