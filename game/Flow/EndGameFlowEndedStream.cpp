/*
 * Turns a level's completion or failure into one end-of-game result. Each subscription runs a Flow
 * that leaves Idle for Choice, passes through Rewarded if the player asks for the video, then
 * plays the Outro and returns to Idle. Follow keeps the subscription of the current step, so
 * entering a step drops the previous one. The win flag and the reward flag together decide the
 * outro, the result and the next view.
 */
#include "game/Flow/EndGameFlowEndedStream.h"

#include "engine/core/Time.h"
#include "framework/ViewManager/ViewConstants.h"
#include "rx/Observable.h"

#include <algorithm>
#include <vector>

namespace {

using Inputs = EndGameFlowEndedStream::Inputs;

// One subscription's flow: the states of the header's diagram, advanced by the subscriptions it
// holds. Only one of choice, video and outro waits at a time.
class Flow : public std::enable_shared_from_this<Flow>, public Rx::IDisposable {
public:
    Flow(const Inputs& inputs, Rx::ObserverPtr<EndGameFlowEndedResult> observer)
        : _in(inputs), _observer(std::move(observer)) {}

    // Separate from the constructor because weak_from_this is empty until a shared_ptr owns the
    // Flow. The callbacks hold weak references since the Flow owns their subscriptions: strong
    // ones would form a cycle and keep it alive.
    void Start() {
        std::weak_ptr<Flow> weak = weak_from_this();
        _ends.Add(Rx::AsObservable(_in.levelComplete).Subscribe([weak](const auto&) {
            if (auto self = weak.lock())
                self->Begin(true);
        }));
        _ends.Add(Rx::AsObservable(_in.levelFailed).Subscribe([weak](const auto&) {
            if (auto self = weak.lock())
                self->Begin(false);
        }));
    }

    void Dispose() override {
        // The level ends go first, so no new flow can begin while the current step is dropped.
        _ends.Dispose();
        _step.Dispose();
    }

private:
    enum class State { Idle, Choice, Rewarded, Outro };

    void Begin(bool win) {
        // An end that arrives during a running flow, such as a failure after a completion, must
        // not restart it or change _win midway.
        if (_state != State::Idle)
            return;
        _state = State::Choice;
        _win = win;
        _in.viewManager->AskShowView(
            win ? ViewManager::ViewConstants::EndOfGame : ViewManager::ViewConstants::EndOfGameFailed,
            ViewManager::Action::Auto);
        std::vector<Rx::Observable<bool>> choices;  // true: the player asks for the video
        choices.push_back(ChoiceTimeout());
        AddPresses(choices, _in.forceQuitButtons, false);
        AddPresses(choices, _in.rewardedButtons, true);
        std::weak_ptr<Flow> weak = weak_from_this();
        // The first of timeout, quit press and rewarded press decides; Take(1) discards the rest.
        Follow(Rx::Merge(std::move(choices)).Take(1), [weak](bool video) {
            if (auto self = weak.lock())
                video ? self->AskForVideo() : self->PlayOutro(false);
        });
    }

    // The choice's time on game time; it waits while an ad covers the end screen.
    Rx::Observable<bool> ChoiceTimeout() const {
        auto timeout = [](double seconds) {
            // The remaining time can fall slightly below zero when an ad appears just after it ran
            // out; the clamp makes that an immediate timeout.
            return Rx::Timer(std::max(seconds, 0.0)).Select([](std::int64_t) { return false; });
        };
        const double duration = static_cast<double>(_in.endOfGameTiming);
        if (!_in.adOnScreen)
            return timeout(duration);
        auto adOnScreen = _in.adOnScreen;
        // Defer gives each subscription its own remaining time, counted from the moment it
        // subscribes. With a duration of 5, an ad after 2 seconds leaves 3; when it goes away,
        // `since` restarts and a new timer runs for 3. No timer exists until adOnScreen delivers
        // its first value.
        return Rx::Defer([adOnScreen, duration, timeout] {
            auto left = std::make_shared<double>(duration);
            auto since = std::make_shared<double>(Engine::Time::GameTime());
            return Rx::AsObservable(adOnScreen)
                .SelectSwitch([left, since, timeout](bool covered) -> Rx::Observable<bool> {
                    const double now = Engine::Time::GameTime();
                    if (covered) {
                        *left -= now - *since;
                        // Switching to Never drops the running timer, so the choice cannot time
                        // out under an ad.
                        return Rx::Never<bool>();
                    }
                    *since = now;
                    return timeout(*left);
                });
        });
    }

    static void AddPresses(std::vector<Rx::Observable<bool>>& choices,
                           const std::shared_ptr<Common::UI::PressableList>& controls, bool video) {
        // A missing list or a null control adds no choice; the timeout still ends the wait.
        if (!controls)
            return;
        for (const auto& control : *controls)
            if (control)
                choices.push_back(control->OnPressed().Select([video](Rx::Unit) { return video; }));
    }

    void AskForVideo() {
        _state = State::Rewarded;
        _in.viewManager->SetRaycastEnabled(false);
        Ads::RewardedAdSourceType request;
        request.simpleFlow = false;
        request.shouldOverrideAmount = true;
        // A win asks for as much as the level brought in, so 12 collected credits request 12. A
        // loss asks for 0, as its gain is the Continue result.
        if (_win) {
            request.source = EndGameFlowEndedStream::DoubleSource;
            request.overrideAmount = CurrentLevelCredits();
        } else {
            request.source = EndGameFlowEndedStream::RetrySource;
            request.overrideAmount = 0;
        }
        // Listen before asking: an outcome may come back during the request.
        std::weak_ptr<Flow> weak = weak_from_this();
        // Outcomes marked simpleFlow answer other requests and must not settle this one, which was
        // sent with the flag false.
        Follow(Rx::AsObservable(_in.rewardedEnded)
                   .Where([](const Ads::AdRewardData& outcome) { return !outcome.source.simpleFlow; })
                   .Take(1),
               [weak](const Ads::AdRewardData& outcome) {
                   if (auto self = weak.lock()) {
                       self->_in.viewManager->SetRaycastEnabled(true);
                       // Only a video watched to its end pays: one closed early was shown, not earned.
                       self->PlayOutro(outcome.hasReward);
                   }
               });
        _in.rewardedRequest->Show(request);
    }

    // Gives 0 when there is no credits stream. The deferred link is resolved here, at first use.
    int CurrentLevelCredits() const {
        int credits = 0;
        std::shared_ptr<ICreditsGainOnLevelStream> levelCredits =
            _in.levelCredits ? _in.levelCredits->Get() : nullptr;
        if (levelCredits)
            Rx::AsObservable(levelCredits).Take(1).Subscribe([&credits](int count) { credits = count; });
        return credits;
    }

    // `shown` means the reward was earned: a timeout, a quit press and a video closed early all
    // pass false.
    void PlayOutro(bool shown) {
        _state = State::Outro;
        _shown = shown;
        _in.viewManager->SetRaycastEnabled(false);
        const std::shared_ptr<IOutroAnimation> played =
            _win ? (shown ? _in.winDoubleOutro : _in.winOutro) : _in.looseOutro;
        // Both win clips are meant to run on the win outro's player: that is the one watched.
        const std::shared_ptr<IOutroAnimation> watched = _win ? _in.winOutro : _in.looseOutro;
        if (played)
            played->Play();
        std::weak_ptr<Flow> weak = weak_from_this();
        // Checks the outro on every update and emits once it stops. Without an outro to watch, the
        // first update ends the step.
        Follow(Rx::EveryUpdate()
                   .Where([watched](std::int64_t) { return !watched || !watched->IsPlaying(); })
                   .Take(1),
               [weak](std::int64_t) {
                   if (auto self = weak.lock())
                       self->Emit();
               });
    }

    void Emit() {
        _in.viewManager->SetRaycastEnabled(true);
        // The interstitial goes with every ending that earned no reward, won or lost.
        if (!_shown)
            _in.interstitialRequest->Show();
        // A win is Won with or without the reward; a loss is Continue with it and Lost without.
        const EndGameFlowEndedResult result =
            _win ? EndGameFlowEndedResult::Won
                 : (_shown ? EndGameFlowEndedResult::Continue : EndGameFlowEndedResult::Lost);
        // Back to Idle before the observer is told: it may start the next level at once, and that
        // level's end must be accepted.
        _state = State::Idle;
        if (_win && _shown) {
            // Showing the board begins the level on it: the next level is set up first, so the
            // level just won does not begin again.
            _observer->OnNext(result);
            _in.viewManager->AskShowView(ViewManager::ViewConstants::Gameboard, ViewManager::Action::Auto);
            return;
        }
        // Every other ending, Continue included, goes to the splash view, requested before the
        // result is emitted.
        _in.viewManager->AskShowView(ViewManager::ViewConstants::Splash, ViewManager::Action::Auto);
        _observer->OnNext(result);
    }

    template <class T, class F>
    void Follow(const Rx::Observable<T>& source, F onNext) {
        // The old step is cut before the new source is subscribed, so it cannot fire during that
        // call.
        _step.Dispose();
        _step = source.Subscribe(std::move(onNext));
    }

    Inputs _in;
    Rx::ObserverPtr<EndGameFlowEndedResult> _observer;
    Rx::CompositeDisposable _ends;
    Rx::Disposable _step;
    State _state = State::Idle;
    bool _win = false;
    bool _shown = false;
};

}  // namespace

void EndGameFlowEndedStream::Init(std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
                                  std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed,
                                  std::shared_ptr<Deferred<ICreditsGainOnLevelStream>> levelCredits,
                                  std::shared_ptr<IViewRequester> viewManager,
                                  Di::Id<"EndOfGameTiming", int> endOfGameTiming,
                                  Di::Id<"EndOfGameForceQuit", Common::UI::PressableList> forceQuitButtons,
                                  Di::Id<"EndOfGameRewarded", Common::UI::PressableList> rewardedButtons,
                                  Di::Id<"EndOfGameWin", IOutroAnimation> winOutro,
                                  Di::Id<"EndOfGameRewarded", IOutroAnimation> winDoubleOutro,
                                  Di::Id<"EndOfGameLoose", IOutroAnimation> looseOutro,
                                  std::shared_ptr<Ads::IRewardedWantToShowStream> rewardedRequest,
                                  std::shared_ptr<Ads::IRewardedEndedStream> rewardedEnded,
                                  std::shared_ptr<Ads::IInterstitialWantToShowStream> interstitialRequest,
                                  Di::Optional<IAdOnScreenStream> adOnScreen) {
    // Filled by position, so the order must match Inputs. The three outros share a type, as do the
    // two button lists: swapping them would still compile.
    Inputs inputs{std::move(levelComplete),
                  std::move(levelFailed),
                  std::move(levelCredits),
                  std::move(viewManager),
                  *endOfGameTiming,
                  forceQuitButtons.Get(),
                  rewardedButtons.Get(),
                  winOutro.Get(),
                  winDoubleOutro.Get(),
                  looseOutro.Get(),
                  std::move(rewardedRequest),
                  std::move(rewardedEnded),
                  std::move(interstitialRequest),
                  adOnScreen.Get()};
    // Each subscription gets its own Flow with a copy of the inputs. The returned disposable owns
    // it, since the callbacks hold only weak references: letting go of it ends the flow.
    SetObservable(
        Rx::Create<EndGameFlowEndedResult>([inputs](Rx::ObserverPtr<EndGameFlowEndedResult> observer) {
            auto flow = std::make_shared<Flow>(inputs, std::move(observer));
            flow->Start();
            return Rx::Disposable(flow);
        }));
}
