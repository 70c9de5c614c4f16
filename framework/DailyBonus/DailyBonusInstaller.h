#pragma once

#include "di/Installer.h"
#include "framework/DailyBonus/DailyBonusStreams.h"
#include "framework/DailyBonus/DailyBonusVisualConfiguration.h"

#include <memory>

namespace DailyBonus {

// The daily bonus of a scene: the calendar's looks, then the offer, the grant and the timer
// streams and the controller that puts the offer in the popup queue, each one instance made at
// the container's start. Needs the popup queue and presenting streams, the rewarded streams, the
// logged user, the remote configuration and the "DailyBonusPopupData" popup bound already.
class DailyBonusInstaller : public Di::Installer {
public:
    static constexpr const char* DailyBonusPlayPrefsKey = DailyBonusKeys::DailyBonusPlayPrefsKey;
    static constexpr const char* DailyBonusLastPrefsKey = DailyBonusKeys::DailyBonusLastPrefsKey;

    explicit DailyBonusInstaller(std::shared_ptr<DailyBonusVisualConfiguration> visualConfiguration)
        : _visualConfiguration(std::move(visualConfiguration)) {}

    void InstallBindings(Di::Container& container) override;

private:
    std::shared_ptr<DailyBonusVisualConfiguration> _visualConfiguration;
};

}  // namespace DailyBonus
