#pragma once

#include <filesystem>
#include <memory>

namespace Common {
class IRaycastBlocker;
}
namespace Di {
class Container;
}
namespace Engine::UI {
class SpriteAtlas;
}

class ViewBuilder;
struct BuiltView;

// The daily bonus of the game scene: its streams and controller, and the popup's content in the
// Popups view (the layout's "DailyBonusPopup" group): one calendar cell per step
// ("DailyBonusStep1", "DailyBonusStep2", ...), the amount granted, its countdown to the next one
// and the button that doubles it with a video. The popup's elements only have to exist in the
// layout; what each one shows is drawn here, and injected with the view's other displays.
class DailyBonusScene {
public:
    static constexpr const char* Group = "DailyBonusPopup";
    static constexpr const char* StepPrefix = "DailyBonusStep";  // numbered from 1
    static constexpr const char* AmountElement = "DailyBonusAmount";
    static constexpr const char* TimeLeftElement = "DailyBonusTimeLeft";
    static constexpr const char* DoubleElement = "DailyBonusDouble";
    static constexpr const char* CloseElement = "ButtonDailyBonusClose";
    // The icon written after the amount, as an inline picture of the icons atlas.
    static constexpr const char* CurrencyIcon = "coin";

    struct Settings {
        std::filesystem::path visualConfiguration;  // content/ui/dailybonus.json
        std::shared_ptr<const Engine::UI::SpriteAtlas> icons;
        std::shared_ptr<Common::IRaycastBlocker> raycastBlocker;  // the view manager's
    };

    // Before the popup queue's stage: the bonus's controller needs its streams bound by the end of
    // the composition, not before.
    static void Install(Di::Container& scene, ViewBuilder& builder, const BuiltView& popups,
                        const Settings& settings);
};
