#pragma once

#include <memory>

namespace Di {
class Container;
}
namespace Engine::UI {
class SpriteAtlas;
}

class ViewBuilder;

// The game scene's notifications: the local notifications' controller, and the in-game banner
// (the layout's "InGameNotification" entry, drawn over every view without taking input) with its
// stream, its pacing and the game's one poster, the new best score.
class NotificationScene {
public:
    // Drawn over the views, under the simulated video's screen.
    static constexpr int SortingOrder = 5;
    // The layout's view entry and its sliding banner element.
    static constexpr const char* LayoutView = "InGameNotification";
    static constexpr const char* BannerElement = "NotificationBanner";

    static void Install(Di::Container& scene, ViewBuilder& builder,
                        const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons);
};
