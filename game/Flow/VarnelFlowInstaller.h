#pragma once

#include "di/Installer.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Popups/PopupData.h"
#include "framework/Theme/ThemeDefinition.h"
#include "game/Catalogue/LevelPools.h"
#include "game/Flow/ILevelSpawner.h"
#include "game/Flow/IOutroAnimation.h"

#include <memory>

// The level scene's installer: the catalogue, the level runtime, the level streams, score and
// level credits, the end-of-game flow and the theme, each a single shared instance created when
// the scene's container starts, in binding order; the end-of-game screen's authored pieces
// under their identifiers; and the rating prompt.
//
// Expects from the enclosing containers: the logged user and its progression, the remote
// configuration, the view manager and view changes, the rewarded and interstitial requests and
// outcomes, the list of themes, the popup queue, the rating configuration, and the scene's
// composite disposable.
class VarnelFlowInstaller : public Di::Installer {
public:
    // The scene's authored values.
    struct Authored {
        std::shared_ptr<LevelPools> gameDesign;
        std::shared_ptr<ILevelSpawner> spawner;  // the level runtime
        int endOfGameDuration = 3;               // s the end-of-game choice stays open
        // The controls of the end-of-game choice: buttons, or any control a press on counts.
        Common::UI::PressableList endOfGameForceQuitButtons;
        Common::UI::PressableList endOfGameRewardedButtons;
        std::shared_ptr<IOutroAnimation> endOfGameWinOutro;
        std::shared_ptr<IOutroAnimation> endOfGameWinDoubleOutro;
        std::shared_ptr<IOutroAnimation> endOfGameLooseOutro;
        std::shared_ptr<Theme::ThemeDefinition> bonusTheme;  // the theme of bonus platforms
        Popups::PopupData ratingPopup;                       // the rating prompt's popup record
        Common::UI::ButtonList ratingButtons;                // the rating prompt's answer buttons
    };

    explicit VarnelFlowInstaller(Authored authored) : _authored(std::move(authored)) {}

    void InstallBindings(Di::Container& container) override;

private:
    Authored _authored;
};
