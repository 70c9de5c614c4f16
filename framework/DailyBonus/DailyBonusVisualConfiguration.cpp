/*
 * Turns the calendar's JSON text into colours and sprites, looking each icon name up in the atlas
 * while loading. FromFile only reads the bytes and leaves the parsing to FromText, and both report
 * failure through the Result, so a caller never receives a half-filled configuration. IconAt then
 * serves the loaded sprites by step.
 */
#include "framework/DailyBonus/DailyBonusVisualConfiguration.h"

#include "engine/assets/JsonReader.h"
#include "engine/ui/SpriteAtlas.h"

#include <fstream>
#include <sstream>

namespace DailyBonus {

std::shared_ptr<const Engine::UI::Sprite> DailyBonusVisualConfiguration::IconAt(int index) const {
    // Bounded by the loaded sprites, not the names: with five icons, 0 to 4 are served and 5 gives
    // null, as does any index on a default-built configuration.
    if (index < 0 || static_cast<std::size_t>(index) >= icons.size())
        return nullptr;
    return icons[static_cast<std::size_t>(index)];
}

Engine::Result<DailyBonusVisualConfiguration> DailyBonusVisualConfiguration::FromText(
    std::string_view text, std::string_view source, const Engine::UI::SpriteAtlas* atlas) {
    using Result = Engine::Result<DailyBonusVisualConfiguration>;
    auto json = Engine::ParseJsonDocument(text, source);
    if (!json)
        return Result::Failure(json.Error());
    Engine::JsonReader reader{std::string(source)};
    DailyBonusVisualConfiguration config;
    const nlohmann::json& root = json.Value();
    // The chain stops at the first member that fails, so icons are looked up only once everything
    // before them has been read.
    if (reader.ExpectObject(root, "", {"currentColor", "pastColor", "futurColor", "icons"}) &&
        reader.Require(root, "", "currentColor", config.currentColor) &&
        reader.Require(root, "", "pastColor", config.pastColor) &&
        reader.Require(root, "", "futurColor", config.futurColor) &&
        reader.Require(root, "", "icons", config.iconNames)) {
        for (std::size_t i = 0; i < config.iconNames.size(); ++i) {
            // Without an atlas no name can be found, so only an empty icon list loads.
            std::shared_ptr<const Engine::UI::Sprite> sprite =
                atlas != nullptr ? atlas->FindSprite(config.iconNames[i]) : nullptr;
            if (!sprite) {
                reader.Fail(Engine::JsonReader::Index("icons", i),
                            "\"" + config.iconNames[i] + "\" is not a sprite of the icons atlas");
                // Stopping here keeps icons parallel to iconNames: a sprite is never stored under
                // the wrong index.
                break;
            }
            config.icons.push_back(std::move(sprite));
        }
    }
    if (!reader.Ok())
        return Result::Failure(reader.Error());
    return Result::Success(std::move(config));
}

Engine::Result<DailyBonusVisualConfiguration> DailyBonusVisualConfiguration::FromFile(
    const std::filesystem::path& file, const Engine::UI::SpriteAtlas* icons) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Engine::Result<DailyBonusVisualConfiguration>::Failure(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The path goes along as the source, so parse errors name the file.
    return FromText(text.str(), file.string(), icons);
}

}  // namespace DailyBonus
