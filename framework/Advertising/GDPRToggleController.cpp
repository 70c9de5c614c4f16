/*
 * Links the consent toggle to the stored answer, passing each change through GDPR to the ad
 * network.
 */
#include "framework/Advertising/GDPRToggleController.h"

#include "framework/Advertising/GDPR.h"

namespace Common {

void GDPRToggleController::Init(Di::Id<"ToggleGDPR", UI::IToggle> toggle,
                                std::shared_ptr<Ads::Network::IAdNetwork> adNetwork) {
    _toggle = toggle.Get();
    _adNetwork = std::move(adNetwork);
}

void GDPRToggleController::Initialize() {
    std::shared_ptr<Ads::Network::IAdNetwork> network = _adNetwork;
    _disposable->Add(_toggle->OnValueChanged().Subscribe([network](bool accepted) {
        // Must come first, because SetState reads back what was stored.
        GDPR::SetAccepted(accepted, false);
        GDPR::SetState(*network);
    }));
    // Avoids a notification, which could store a refusal for a player who never answered.
    _toggle->SetWithoutNotify(GDPR::WasAccepted());
}

}  // namespace Common
