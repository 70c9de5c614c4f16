#pragma once

#include "di/Access.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/IRaycastBlocker.h"

#include <memory>
#include <string>

namespace Ads {

// A pre-click button whose clicks must be paid for with a rewarded video: each raw click asks
// for one, as the placement `_source` and without credits, and only a video watched to the end
// lets the click through (to the pre-click animations, then to the subscribers). The interface
// takes no input while the video is pending.
class RewardedBlockingButton : public Common::UI::AnimationPreClickButton {
public:
    RewardedBlockingButton() = default;
    explicit RewardedBlockingButton(std::string source, Common::UI::PreClickSettings settings = {},
                                    std::string id = {})
        : Common::UI::AnimationPreClickButton(std::move(settings), std::move(id)),
          _source(std::move(source)) {}
    RewardedBlockingButton(const RewardedBlockingButton& other);
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<RewardedBlockingButton>(*this);
    }

    const std::string& Source() const { return _source; }
    void SetSource(std::string source) { _source = std::move(source); }

protected:
    // The clicks paid for, shared by every subscriber: one request per click whoever listens.
    ::Rx::Observable<::Rx::Unit> GetBaseObservable() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IRewardedWantToShowStream> requests,
              std::shared_ptr<IRewardedEndedStream> ended,
              std::shared_ptr<Common::IRaycastBlocker> viewManager);

    std::string _source;
    std::shared_ptr<IRewardedWantToShowStream> _requests;
    std::shared_ptr<IRewardedEndedStream> _ended;
    std::shared_ptr<Common::IRaycastBlocker> _viewManager;
    ::Rx::Observable<::Rx::Unit> _paidClicks;  // built on first use
};

}  // namespace Ads
