#pragma once

#include "di/Access.h"
#include "engine/ui/Button.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/UI/Widgets/IRaycastBlocker.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

#include <memory>
#include <string>

namespace Ads {

// A button that asks for a rewarded video on each click, as the placement `_source`, and reports
// how the video ended. While the video is asked for and shown, the interface takes no input.
class RewardedButton : public Engine::UI::Button {
public:
    RewardedButton() = default;
    explicit RewardedButton(std::string source) : _source(std::move(source)) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<RewardedButton>(*this);
    }

    const std::string& Source() const { return _source; }
    void SetSource(std::string source) { _source = std::move(source); }

    // For each click, a request granting `amount` credits; then whether the video paid. A click
    // while a video is pending abandons that wait.
    ::Rx::Observable<bool> OnPostRewardClickAsObservable(int amount);
    // The same without credits: one value after every outcome, paid or not.
    ::Rx::Observable<::Rx::Unit> OnClickAsObservable();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IRewardedWantToShowStream> requests,
              std::shared_ptr<IRewardedEndedStream> ended,
              std::shared_ptr<Common::IRaycastBlocker> viewManager);

    std::string _source;
    std::shared_ptr<IRewardedWantToShowStream> _requests;
    std::shared_ptr<IRewardedEndedStream> _ended;
    std::shared_ptr<Common::IRaycastBlocker> _viewManager;
};

}  // namespace Ads
