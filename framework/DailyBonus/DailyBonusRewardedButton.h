#pragma once

#include "di/Access.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/DailyBonus/IDailyBonusStreams.h"

#include <memory>
#include <optional>
#include <string>

namespace DailyBonus {

// The popup's "double it" button: each click asks for a rewarded video worth the bonus just
// granted (placement `_source`), and the click passes on (to its animations, then its
// subscribers) once the video has ended, whatever the outcome. The credits of a watched video are
// paid by the rewarded controller, like those of any placement; a closed video pays nothing. A
// click before any grant asks for nothing.
class DailyBonusRewardedButton : public Common::UI::AnimationPreClickButton {
public:
    static constexpr const char* DefaultSource = "DailyBonusDouble";

    DailyBonusRewardedButton() = default;
    explicit DailyBonusRewardedButton(std::string source, Common::UI::PreClickSettings settings = {},
                                      std::string id = {})
        : Common::UI::AnimationPreClickButton(std::move(settings), std::move(id)),
          _source(std::move(source)) {}
    DailyBonusRewardedButton(const DailyBonusRewardedButton& other);
    ~DailyBonusRewardedButton() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<DailyBonusRewardedButton>(*this);
    }

    const std::string& Source() const { return _source; }

protected:
    ::Rx::Observable<::Rx::Unit> GetBaseObservable() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusObtained> obtained,
              std::shared_ptr<Ads::IRewardedWantToShowStream> requests,
              std::shared_ptr<Ads::IRewardedEndedStream> ended);

    std::string _source = DefaultSource;
    std::shared_ptr<IDailyBonusObtained> _obtained;
    std::shared_ptr<Ads::IRewardedWantToShowStream> _requests;
    std::shared_ptr<Ads::IRewardedEndedStream> _ended;
    // The latest grant, kept from the injection on: grants are not replayed.
    std::shared_ptr<std::optional<DailyBonusObtainedData>> _latest =
        std::make_shared<std::optional<DailyBonusObtainedData>>();
    ::Rx::Disposable _latestSubscription;
    ::Rx::Observable<::Rx::Unit> _answered;  // built on first use
};

}  // namespace DailyBonus
