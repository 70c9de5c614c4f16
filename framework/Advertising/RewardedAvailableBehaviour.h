#pragma once

#include "di/Access.h"
#include "engine/ui/Selectable.h"
#include "framework/Advertising/IRewardedReadyStream.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"

#include <memory>

namespace Ads {

// Offers the button on its object only while a rewarded video can be shown: by its interactable
// flag, or with `_useSetActive` by showing and hiding the button's object. Hiding the object
// disables whatever else lives on it, hence the warning when that way is chosen.
class RewardedAvailableBehaviour
    : public Common::Rx::ComponentObservableBehaviour<bool, Engine::UI::Selectable> {
public:
    static constexpr const char* UseSetActiveWarning =
        "take care of _useSetActive button and content's observers";

    explicit RewardedAvailableBehaviour(bool useSetActive = false) : _useSetActive(useSetActive) {}
    RewardedAvailableBehaviour(const RewardedAvailableBehaviour& other)
        : Common::Rx::ComponentObservableBehaviour<bool, Engine::UI::Selectable>(other),
          _useSetActive(other._useSetActive) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<RewardedAvailableBehaviour>(*this);
    }

    bool UseSetActive() const { return _useSetActive; }
    void SetUseSetActive(bool useSetActive) { _useSetActive = useSetActive; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IRewardedReadyStream> rewardedReadyStream);
    void Apply(bool ready, bool useSetActive);

    bool _useSetActive = false;
};

}  // namespace Ads
