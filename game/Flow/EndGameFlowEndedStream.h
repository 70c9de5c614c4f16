#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/UI/IPressable.h"
#include "game/Flow/Deferred.h"
#include "game/Flow/ICreditsGainOnLevelStream.h"
#include "game/Flow/ILevelCompleteStream.h"
#include "game/Flow/ILevelFailedStream.h"
#include "game/Flow/IOutroAnimation.h"
#include "game/Flow/Interfaces/IAdOnScreenStream.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "game/Flow/Views/IViewRequester.h"

#include <memory>

// The end-of-game flow of every level: the end screen offers, for a few seconds, a rewarded video
// (a doubled reward after a win, a continue after a loss); a press on a control of either set
// (a button's click, a pointer down on any other control) chooses. Then the outro plays, an interstitial
// is requested unless a video was watched to its end, the next view is asked for and the result
// published. A video closed early, not filled or failed counts as not shown.
//
//   Idle --complete--> WinChoice  --timer/force quit--> WinOutro --outro stops--> Won
//                                 --rewarded--> WinRewarded --video ends--> WinOutro (doubled if shown)
//   Idle --failed----> LossChoice --timer/force quit--> LossOutro --outro stops--> Lost
//                                 --rewarded--> LossRewarded --video ends--> LossOutro: Continue if shown
//
// After a doubled win the result comes before the board is asked for, so the next level is the
// one the board begins. The choice's seconds wait while an ad covers the screen. Input is blocked while the
// video and the outro run; nothing times them out. An end reported while a flow runs is ignored. Shared: one
// flow per end of level whoever listens.
class EndGameFlowEndedStream : public Common::Rx::SharedStream<EndGameFlowEndedResult>,
                               public IEndGameFlowEndedStream {
public:
    static constexpr const char* EndOfGameTiming = "EndOfGameTiming";
    static constexpr const char* EndOfGameForceQuit = "EndOfGameForceQuit";
    static constexpr const char* EndOfGameRewarded = "EndOfGameRewarded";
    static constexpr const char* EndOfGameWin = "EndOfGameWin";
    static constexpr const char* EndOfGameLoose = "EndOfGameLoose";
    static constexpr const char* DoubleSource = "EndOfGameDoubleDiamonds";
    static constexpr const char* RetrySource = "EndOfGameRetry";

    using Common::Rx::SharedStream<EndGameFlowEndedResult>::Subscribe;

    // Everything the flow works with, as the container hands it over.
    struct Inputs {
        std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete;
        std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed;
        std::shared_ptr<Deferred<ICreditsGainOnLevelStream>> levelCredits;
        std::shared_ptr<IViewRequester> viewManager;
        int endOfGameTiming = 3;  // s
        std::shared_ptr<Common::UI::PressableList> forceQuitButtons;
        std::shared_ptr<Common::UI::PressableList> rewardedButtons;
        std::shared_ptr<IOutroAnimation> winOutro;
        std::shared_ptr<IOutroAnimation> winDoubleOutro;
        std::shared_ptr<IOutroAnimation> looseOutro;
        std::shared_ptr<Ads::IRewardedWantToShowStream> rewardedRequest;
        std::shared_ptr<Ads::IRewardedEndedStream> rewardedEnded;
        std::shared_ptr<Ads::IInterstitialWantToShowStream> interstitialRequest;
        std::shared_ptr<IAdOnScreenStream> adOnScreen;  // none: the choice's time never waits
    };

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
              std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed,
              std::shared_ptr<Deferred<ICreditsGainOnLevelStream>> levelCredits,
              std::shared_ptr<IViewRequester> viewManager, Di::Id<"EndOfGameTiming", int> endOfGameTiming,
              Di::Id<"EndOfGameForceQuit", Common::UI::PressableList> forceQuitButtons,
              Di::Id<"EndOfGameRewarded", Common::UI::PressableList> rewardedButtons,
              Di::Id<"EndOfGameWin", IOutroAnimation> winOutro,
              Di::Id<"EndOfGameRewarded", IOutroAnimation> winDoubleOutro,
              Di::Id<"EndOfGameLoose", IOutroAnimation> looseOutro,
              std::shared_ptr<Ads::IRewardedWantToShowStream> rewardedRequest,
              std::shared_ptr<Ads::IRewardedEndedStream> rewardedEnded,
              std::shared_ptr<Ads::IInterstitialWantToShowStream> interstitialRequest,
              Di::Optional<IAdOnScreenStream> adOnScreen);
};
