#pragma once

#include <string>

namespace ViewManager {

// The view ids of this game, as view changes carry them. Each is described once, with its names
// and its navigation, in RegisterBuiltInViews (ViewRegistry.h).
class ViewConstants {
public:
    ViewConstants() = delete;

    static constexpr int Splash = 0;
    static constexpr int Gameboard = 1;
    static constexpr int EndOfGame = 2;
    static constexpr int Settings = 3;
    static constexpr int Popups = 4;
    static constexpr int Rewarded = 5;
    static constexpr int EndOfGameFailed = 6;
    static constexpr int Gdpr = 7;
    static constexpr int Custom = 8;
    static constexpr int Pause = 9;
    static constexpr int Shop = 98;
    static constexpr int Menu = 99;

    // The view's name for logs and analytics ("Rewards" for Rewarded); "Unknown" for any other id.
    static std::string GetNameForView(int id);
};

}  // namespace ViewManager
