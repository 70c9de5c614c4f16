/*
 * Makes the button follow the readiness of rewarded videos: Init builds a deferred stream whose
 * side effect passes each value to Apply, so the button changes only while that stream is
 * subscribed.
 */
#include "framework/Advertising/RewardedAvailableBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "rx/operators/Creation.h"

namespace Ads {

void RewardedAvailableBehaviour::Init(std::shared_ptr<IRewardedReadyStream> rewardedReadyStream) {
    RewardedAvailableBehaviour* self = this;
    // The way is chosen when the behaviour starts following, after its authoring.
    SetObservable(::Rx::Defer([self, rewardedReadyStream] {
        // Read once per subscription, so a later SetUseSetActive has no effect on the one already
        // running.
        const bool useSetActive = self->_useSetActive;
        if (useSetActive)
            Engine::Log::Warning(UseSetActiveWarning);
        return ::Rx::AsObservable(rewardedReadyStream).Do([self, useSetActive](bool ready) {
            self->Apply(ready, useSetActive);
        });
    }));
}

void RewardedAvailableBehaviour::Apply(bool ready, bool useSetActive) {
    if (component == nullptr)
        return;
    if (useSetActive) {
        component->GameObject().SetActive(ready);
    } else {
        component->SetInteractable(ready);
    }
}

}  // namespace Ads
