#pragma once

#include "di/Access.h"
#include "engine/core/Component.h"
#include "rx/Disposable.h"

#include <memory>

namespace Ads {
class IRewardedReadyStream;
}
namespace Common::UI {
class IButton;
}

// Shows on a rewarded button whether a video can be offered now: the button is interactable only
// while one is ready (a loaded video the cool-down allows). With `useSetActive` the button's whole
// object is shown or hidden instead, which also stops whatever observes its content.
class RewardedAvailableBehaviour : public Engine::ComponentT<RewardedAvailableBehaviour> {
public:
    explicit RewardedAvailableBehaviour(Common::UI::IButton* button = nullptr, bool useSetActive = false)
        : _button(button), _useSetActive(useSetActive) {}

    // The last readiness shown; empty before the stream's first value.
    const bool* Ready() const { return _hasReady ? &_ready : nullptr; }

protected:
    void OnDestroy() override { _subscription.Dispose(); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Ads::IRewardedReadyStream> rewardedReadyStream);
    void Show(bool ready);

    Common::UI::IButton* _button = nullptr;
    bool _useSetActive = false;
    bool _ready = false;
    bool _hasReady = false;
    Rx::Disposable _subscription;
};
