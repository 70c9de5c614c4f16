/*
 * Maps a view id to a fixed name through one switch.
 */
#include "framework/ViewManager/ViewConstants.h"

namespace ViewManager {

std::string ViewConstants::GetNameForView(int id) {
    switch (id) {
        case Splash:
            return "Splash";
        case Gameboard:
            return "Gameboard";
        case EndOfGame:
            return "EndOfGame";
        case Settings:
            return "Settings";
        case Popups:
            return "Popups";
        case Rewarded:
            return "Rewards";
        case EndOfGameFailed:
            return "EndOfGameFailed";
        case Gdpr:
            return "Gdpr";
        case Custom:
            return "Custom";
        case Shop:
            return "Shop";
        case Menu:
            return "Menu";
        // Ids from 9 to 97 have no constant and end here, as do negative ones such as the -1 that
        // ViewManager::GetViewIndex returns for a view it can't find.
        default:
            return "Unknown";
    }
}

}  // namespace ViewManager
