#include "framework/ViewManager/ViewConstants.h"

#include "framework/ViewManager/ViewRegistry.h"

namespace ViewManager {

void RegisterBuiltInViews(ViewRegistry& registry) {
    using V = ViewConstants;
    // Home from the pause leaves the level the way any return home does.
    registry.Register({V::Splash, "Splash", "Splash", true, 0, {.access = {{"Pause", "ButtonPauseHome"}}}});
    // The back key on the board pauses the game rather than leaving it.
    const ViewNavigation board{.access = {{"Splash", "ButtonPlay"}, {"Pause", "ButtonResume"}},
                               .backKey = BackKey::GoToView,
                               .backKeyView = V::Pause};
    registry.Register({V::Gameboard, "Gameboard", "Gameboard", true, 0, board});
    registry.Register({V::EndOfGame, "EndOfGame", "EndOfGame"});
    // Goes back where it came from, by button or back key.
    const ViewNavigation settings{.access = {{"Splash", "ButtonSettings"}, {"Pause", "ButtonPauseSettings"}},
                                  .back = {"ButtonBack"},
                                  .backKey = BackKey::Back};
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
    // The paused board: the back key resumes, like its resume button.
    const ViewNavigation pause{
        .access = {{"Gameboard", "ButtonPause"}}, .backKey = BackKey::GoToView, .backKeyView = V::Gameboard};
    registry.Register({V::Pause, "Pause", "Pause", true, 0, pause});
    registry.Register({V::Custom, "Custom", "Custom", false});
    registry.Register({V::Shop, "Shop", "Shop", false});
    registry.Register({V::Menu, "Menu", "Menu", false});
}

std::string ViewConstants::GetNameForView(int id) {
    const ViewEntry* view = BuiltInViews().FindById(id);
    return view != nullptr ? std::string(view->logName) : "Unknown";
}

}  // namespace ViewManager
