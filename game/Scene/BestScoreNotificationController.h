#pragma once

#include "framework/Common/Rx/BaseController.h"
#include "framework/InGameNotification/IInGameNotificationStream.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"

#include <memory>

namespace Engine::UI {
struct Sprite;
}

// Tells the player, with a banner, the moment a game beats the best score that stood when it
// began (once per game: the arcade score starts again after a lost level). A first game, with no
// best score yet, beats nothing.
class BestScoreNotificationController : public Common::Rx::BaseController {
public:
    static constexpr const char* TextTerm = "Notification/NewBestScore";

    // `trophy`: the banner's picture; none: the panel's default.
    explicit BestScoreNotificationController(std::shared_ptr<const Engine::UI::Sprite> trophy = {})
        : _trophy(std::move(trophy)) {}

    void Init(std::shared_ptr<IArcadeScoreStream> score,
              std::shared_ptr<InGameNotification::IInGameNotificationStream> notifications);
    void Initialize() override;

private:
    std::shared_ptr<const Engine::UI::Sprite> _trophy;
    std::shared_ptr<IArcadeScoreStream> _score;
    std::shared_ptr<InGameNotification::IInGameNotificationStream> _notifications;
    int _bestAtStart = 0;
    bool _told = false;
};
