/*
 * Passes the rewarded stream's readiness on to a button or its whole object, and remembers the
 * last value for Ready().
 */
#include "game/Scene/Ads/RewardedAvailableBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Advertising/IRewardedReadyStream.h"
#include "framework/Common/UI/IButton.h"

void RewardedAvailableBehaviour::Init(std::shared_ptr<Ads::IRewardedReadyStream> rewardedReadyStream) {
    if (_useSetActive)
        Engine::Log::Warning("take care of _useSetActive button and content's observers");
    // The old subscription ends first, so a repeated injection does not leave two streams driving
    // the same button.
    _subscription.Dispose();
    _subscription = rewardedReadyStream->Subscribe([this](bool ready) { Show(ready); });
}

void RewardedAvailableBehaviour::Show(bool ready) {
    _ready = ready;
    _hasReady = true;
    if (_useSetActive)
        GameObject().SetActive(ready);
    else if (_button != nullptr)
        _button->SetInteractable(ready);
}
