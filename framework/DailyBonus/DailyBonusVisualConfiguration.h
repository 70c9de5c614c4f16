#pragma once

#include "engine/core/Color.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {
struct Sprite;
class SpriteAtlas;
}  // namespace Engine::UI

namespace DailyBonus {

// How the bonus calendar looks (content/ui/dailybonus.json): the colours of the steps already
// collected, of the one on offer and of those to come, and one picture of the icons atlas per
// step index.
struct DailyBonusVisualConfiguration {
    Engine::Color currentColor{1.0f, 0.82f, 0.25f, 1.0f};
    Engine::Color pastColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color futurColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::string> iconNames;
    std::vector<std::shared_ptr<const Engine::UI::Sprite>> icons;  // parallel to iconNames

    static constexpr const char* RelativePath = "ui/dailybonus.json";

    // The picture of step `index`; null when the list has none for it.
    std::shared_ptr<const Engine::UI::Sprite> IconAt(int index) const;

    // Refused with "<source>: <member path>: <what>" for an unknown member, a bad colour or an icon
    // the atlas does not hold.
    static Engine::Result<DailyBonusVisualConfiguration> FromText(std::string_view text,
                                                                  std::string_view source,
                                                                  const Engine::UI::SpriteAtlas* icons);
    static Engine::Result<DailyBonusVisualConfiguration> FromFile(const std::filesystem::path& file,
                                                                  const Engine::UI::SpriteAtlas* icons);
};

}  // namespace DailyBonus
