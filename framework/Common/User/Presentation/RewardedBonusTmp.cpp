/*
 * Shows the rewarded bonus from the ad parameters and rewrites the text on each configuration that
 * arrives. A bonus of 20 with coins shown gives "+20 <sprite index=1>".
 */
#include "framework/Common/User/Presentation/RewardedBonusTmp.h"

#include "engine/ui/Text.h"
#include "rx/Observable.h"

namespace Common::User {

std::string RewardedBonusTmp::TextFor(int bonus, bool showCoins) {
    return "+" + std::to_string(bonus) + (showCoins ? " <sprite index=1>" : "");
}

void RewardedBonusTmp::Init(std::shared_ptr<Ads::IAdParametersConfigStream> adParametersConfigStream) {
    // Drops the earlier subscription, so a repeated Init does not leave two writers.
    _subscription.Dispose();
    RewardedBonusTmp* self = this;
    _subscription =
        ::Rx::AsObservable(adParametersConfigStream).Subscribe([self](const Ads::AdParametersConfig& config) {
            // Looked up on the first configuration and then kept; while no text is found, each
            // later one tries again.
            if (self->_textComponent == nullptr)
                self->_textComponent = self->GetComponent<Engine::UI::Text>();
            if (self->_textComponent != nullptr)
                self->_textComponent->SetText(TextFor(config.rewardedConfig.bonus, self->_showCoins));
        });
}

}  // namespace Common::User
