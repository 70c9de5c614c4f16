#include "framework/ViewManager/ViewConstants.h"

#include "framework/ViewManager/ViewRegistry.h"

namespace ViewManager {

void RegisterBuiltInViews(ViewRegistry& registry) {
    using V = ViewConstants;
    registry.Register({V::Splash, "Splash", "Splash"});
    registry.Register(
        {V::Gameboard, "Gameboard", "Gameboard", true, 0, {.access = {{"Splash", "ButtonPlay"}}}});
    registry.Register({V::EndOfGame, "EndOfGame", "EndOfGame"});
    // Goes back where it came from, by button or back key.
    const ViewNavigation settings{
        .access = {{"Splash", "ButtonSettings"}}, .back = {"ButtonBack"}, .backKey = BackKey::Back};
    registry.Register({V::Settings, "Settings", "Settings", true, 0, settings});
    // A popup closes back to the view it showed over, by its buttons or the back key.
    const ViewNavigation popups{
        .back = {"ButtonRate", "ButtonRateLater", "ButtonDailyBonusClose", "DailyBonusDouble"},
        .backKey = BackKey::Back};
    registry.Register({V::Popups, "Popups", "Popups", true, 0, popups});
    // The simulated video sits over every other view.
    registry.Register({V::Rewarded, "Rewarded", "Rewards", true, 10});
    registry.Register({V::EndOfGameFailed, "EndOfGameFailed", "EndOfGameFailed"});
    // The consent panel: built and bindable; nothing shows it yet.
    registry.Register({V::Gdpr, "Gdpr", "Gdpr", true, 20});
    registry.Register({V::Custom, "Custom", "Custom", false});
    registry.Register({V::Shop, "Shop", "Shop", false});
    registry.Register({V::Menu, "Menu", "Menu", false});
}

std::string ViewConstants::GetNameForView(int id) {
    const ViewEntry* view = BuiltInViews().FindById(id);
    return view != nullptr ? std::string(view->logName) : "Unknown";
}

}  // namespace ViewManager
