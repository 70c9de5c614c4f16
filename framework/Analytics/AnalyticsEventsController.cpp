/*
 * Turns level, credit and advertising streams into Firebase events. Init maps each source to an
 * event and merges them into one stream; Initialize subscribes to it, so Init has to run first,
 * and each merged event then leaves through Send. Level and currency events are built by static
 * functions from their data alone. Advertising events also read the connection and the network
 * names held by the controller, and borrow their parameter list from its pool.
 */
#include "framework/Analytics/AnalyticsEventsController.h"

#include "framework/Analytics/StartupAnalyticsEventsController.h"
#include "framework/Common/User/User.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"
#include "framework/Firebase/Analytics/FirebaseParameterBuilder.h"

#include <string>
#include <vector>

namespace Analytics {
namespace {

using Common::LevelDesign::LevelStartData;
using Common::User::CreditMovement;
using Firebase::Analytics::FirebaseAnalytics;
using Firebase::Analytics::FirebaseParameterBuilder;

}  // namespace

void AnalyticsEventsController::Init(
    std::shared_ptr<Common::User::IUserProgressStream> userProgress,
    std::shared_ptr<Common::User::IUserLanguageSelectedStream> userLanguageSelected,
    std::shared_ptr<Common::LevelDesign::ILevelBeginStream> levelBegin,
    std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
    Di::Optional<Ads::IRewardedEndedStream> rewardedEnded,
    Di::Optional<Ads::Network::IAdNetworkBannerShownStream> bannerShown,
    Di::Optional<Ads::Network::IAdNetworkBannerErrorStream> bannerError,
    Di::Optional<Ads::Network::IAdNetworkInterstitialShownStream> interstitialShown,
    Di::Optional<Ads::Network::IAdNetworkInterstitialErrorStream> interstitialError,
    Di::Optional<Ads::Network::IAdNetworkNames> adNetworkNames, std::shared_ptr<IAttributionSdk> attribution,
    std::shared_ptr<ICrashReporter> crashReporter, std::shared_ptr<IInternetReachability> reachability) {
    using Names = Ads::Network::IAdNetworkNames;
    _userProgress = ::Rx::AsObservable(userProgress);
    _userLanguageSelected = ::Rx::AsObservable(userLanguageSelected);
    // May be null when no ad network is bound, which is why NetworkName tests it at each use.
    _adNetworkNames = adNetworkNames.Get();
    _attribution = std::move(attribution);
    _crashReporter = std::move(crashReporter);
    _reachability = std::move(reachability);

    // These three sources are required; the optional advertising ones are appended below. Do
    // stands before Select, so the credit properties of a movement are set before its own currency
    // event is built and sent.
    std::vector<::Rx::Observable<FirebaseEvent>> events{
        ::Rx::AsObservable(levelBegin).Select(&AnalyticsEventsController::GameStartedEvent),
        ::Rx::AsObservable(levelComplete).Select(&AnalyticsEventsController::GameEndedEvent),
        Common::User::User::GetCreditMovement()
            .Do(&AnalyticsEventsController::SetCreditProperties)
            .Select(&AnalyticsEventsController::VirtualCurrencyEvent),
    };
    // The ad SDK may publish from its own threads: each outcome reaches the main thread before
    // its event is built (and the connection read).
    auto onMainThread = [&events](const auto& stream, auto toEvent) {
        // An absent optional stream adds no branch, so the merge needs no special case for it.
        if (stream)
            events.push_back(
                ::Rx::AsObservable(stream.Get()).ObserveOnMainThread().Select(std::move(toEvent)));
    };
    onMainThread(interstitialShown, [this](::Rx::Unit) {
        return AdvertisingEvent(AdvertisementDisplay, AdSet::Interstitial,
                                NetworkName(&Names::InterstitialNextExpectedNetwork));
    });
    // A rewarded outcome passes each of its tests on its own branch: up to three events, in
    // this order.
    auto onRewardedOutcome = [&](bool Ads::AdRewardData::*test, const char* name, bool withRewardCount) {
        // The inner handlers run after Init has returned, so they copy test, name and
        // withRewardCount instead of referring to them. The names passed are string literals, so
        // the copied pointer stays valid.
        if (rewardedEnded)
            events.push_back(::Rx::AsObservable(rewardedEnded.Get())
                                 .ObserveOnMainThread()
                                 .Where([test](const Ads::AdRewardData& end) { return end.*test; })
                                 .Select([this, name, withRewardCount](const Ads::AdRewardData& end) {
                                     return RewardedEvent(name, end, withRewardCount);
                                 }));
    };
    // The three flags are tested independently. An outcome with wasShown and hasReward set but
    // isError clear gives advertisement_display, then advertisement_display_ended with its reward
    // count, and no failure event.
    onRewardedOutcome(&Ads::AdRewardData::wasShown, AdvertisementDisplay, false);
    onRewardedOutcome(&Ads::AdRewardData::isError, AdvertisementDisplayFailed, false);
    onRewardedOutcome(&Ads::AdRewardData::hasReward, AdvertisementDisplayEnded, true);
    onMainThread(bannerShown, [this](::Rx::Unit) {
        return AdvertisingEvent(AdvertisementDisplay, AdSet::Banner,
                                NetworkName(&Names::BannerCurrentNetwork));
    });
    // The error text is dropped: the event tells only that the display failed, for which kind of
    // advertisement and on which network.
    onMainThread(interstitialError, [this](const std::string&) {
        return AdvertisingEvent(AdvertisementDisplayFailed, AdSet::Interstitial,
                                NetworkName(&Names::InterstitialLastDisplayedNetwork));
    });
    onMainThread(bannerError, [this](const std::string&) {
        return AdvertisingEvent(AdvertisementDisplayFailed, AdSet::Banner,
                                NetworkName(&Names::BannerCurrentNetwork));
    });
    // The helpers above append to this vector by reference, so each branch has to be registered
    // before it is moved into the merge.
    _events = ::Rx::Merge(std::move(events));
}

// The two property streams are subscribed before the merged events, so a value they deliver on
// subscription is already set as a user property when the first event is logged.
void AnalyticsEventsController::Initialize() {
    _disposable->Add(_userLanguageSelected.Subscribe([](const std::string& language) {
        FirebaseAnalytics::Instance().SetUserProperty(GameLanguage, language);
    }));
    _disposable->Add(_userProgress.Subscribe([](std::int32_t progression) {
        FirebaseAnalytics::Instance().SetUserProperty(DifficulyMax, std::to_string(progression));
    }));
    // The handler uses this, so the subscription must not outlive the controller; like the other
    // two it is kept in _disposable.
    _disposable->Add(_events.Subscribe([this](const FirebaseEvent& event) { Send(event); }));
}

// The identifier can become known at any moment after start-up, so it is asked for again before
// each event. SetAdid comes first so that a new identifier is set before the event is logged, and
// it returns early when there is nothing new to send.
void AnalyticsEventsController::Send(const FirebaseEvent& event) {
    StartupAnalyticsEventsController::SetAdid(*_attribution, *_crashReporter);
    FirebaseAnalytics::Instance().LogEvent(event);
}

// NotReachable leaves the switch and shares the last return with any value outside the
// enumeration, so a text is returned in every case.
const char* AnalyticsEventsController::ConnexionName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "3G";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "WIFI";
        case NetworkReachability::NotReachable:
            break;
    }
    return "None";
}

// Needs no instance, so it can be handed to Select directly. The level id is converted to text,
// for example 42 to "42", while the two indexes are passed in their own type.
Firebase::Analytics::FirebaseEvent AnalyticsEventsController::GameStartedEvent(const LevelStartData& data) {
    return FirebaseEvent(
        GameStarted,
        {
            FirebaseParameterBuilder::Build(LevelIndex, data.LevelIndex()),
            FirebaseParameterBuilder::Build(LevelId, std::to_string(data.LevelId())),
            FirebaseParameterBuilder::Build(DifficultyIndex, data.DifficultyIndex()),
            FirebaseParameterBuilder::Build(LatticeType, Common::LevelDesign::ToString(data.LatticeType())),
        });
}

// Takes the same data type as the start event, and adds the score. The level id is again sent as
// text, so that both events of a level can be matched on it.
Firebase::Analytics::FirebaseEvent AnalyticsEventsController::GameEndedEvent(const LevelStartData& data) {
    return FirebaseEvent(
        GameEnded,
        {
            FirebaseParameterBuilder::Build(LevelIndex, data.LevelIndex()),
            FirebaseParameterBuilder::Build(DifficultyIndex, data.DifficultyIndex()),
            FirebaseParameterBuilder::Build(LevelId, std::to_string(data.LevelId())),
            FirebaseParameterBuilder::Build(Score, data.Score()),
            FirebaseParameterBuilder::Build(LatticeType, Common::LevelDesign::ToString(data.LatticeType())),
        });
}

// Each call overwrites the previous totals. A movement that leaves newStock at 120 sets
// stock_coins to "120", and its event then reports the same 120 as total_amount.
void AnalyticsEventsController::SetCreditProperties(const CreditMovement& movement) {
    auto& analytics = FirebaseAnalytics::Instance();
    analytics.SetUserProperty(StockCoins, std::to_string(movement.newStock));
    analytics.SetUserProperty(PuchasedCoins, std::to_string(movement.purchasedHints));
}

// A missing lattice type becomes empty text rather than a missing parameter, so each currency
// event has the same eight parameters whatever its reason.
Firebase::Analytics::FirebaseEvent AnalyticsEventsController::VirtualCurrencyEvent(
    const CreditMovement& movement) {
    // Only hint spendings carry a level; the other movements report an empty lattice type.
    return FirebaseEvent(VirtualCurrency,
                         {
                             FirebaseParameterBuilder::Build(Reason, Common::User::ToString(movement.reason)),
                             FirebaseParameterBuilder::Build(Currency, Coins),
                             FirebaseParameterBuilder::Build(LevelIndex, movement.levelIndex),
                             FirebaseParameterBuilder::Build(DifficultyIndex, movement.difficultyIndex),
                             FirebaseParameterBuilder::Build(LatticeType, movement.latticeType.value_or("")),
                             FirebaseParameterBuilder::Build(Amount, movement.amount),
                             FirebaseParameterBuilder::Build(ObjectId, movement.objectId),
                             FirebaseParameterBuilder::Build(TotalAmount, movement.newStock),
                         });
}

Firebase::Analytics::FirebaseEvent AnalyticsEventsController::RewardedEvent(const char* name,
                                                                            const Ads::AdRewardData& end,
                                                                            bool withRewardCount) {
    using Names = Ads::Network::IAdNetworkNames;
    // The network is read when the event is built, not when the video ended. Without
    // withRewardCount the count is left out altogether; with it, an amount of 0 is still sent,
    // because the optional then holds a value.
    return AdvertisingEvent(name, AdSet::Rewarded, NetworkName(&Names::RewardedLastDisplayedNetwork),
                            end.source.source,
                            withRewardCount ? std::optional<std::int64_t>(end.amount) : std::nullopt);
}

// Parameters are added in a fixed order: connection, type, what is specific to the set, network,
// reward count. A banner gets three, an interstitial four, and a rewarded video four or, with its
// count, five, all within the room a new pooled list reserves.
Firebase::Analytics::FirebaseEvent AnalyticsEventsController::AdvertisingEvent(
    const char* name, AdSet set, const std::string& network, const std::string& videoType,
    std::optional<std::int64_t> rewardCount) {
    // The pool has no lock. That is enough here because this method is reached only from handlers
    // that were moved to the main thread.
    ParameterListPool::List parameters = _parameterLists.Take();
    parameters.push_back(
        FirebaseParameterBuilder::Build(Connexion, ConnexionName(_reachability->Reachability())));
    // videoType is used by the rewarded case alone; the other sets ignore it.
    switch (set) {
        case AdSet::Interstitial:
            parameters.push_back(FirebaseParameterBuilder::Build(AdType, Interstitial));
            parameters.push_back(FirebaseParameterBuilder::Build(PostScreen, PostGame));
            break;
        case AdSet::Rewarded:
            parameters.push_back(FirebaseParameterBuilder::Build(AdType, RewardedVideo));
            parameters.push_back(FirebaseParameterBuilder::Build(VideoType, videoType));
            break;
        case AdSet::Banner:
            parameters.push_back(FirebaseParameterBuilder::Build(AdType, Banner));
            break;
    }
    parameters.push_back(FirebaseParameterBuilder::Build(AdNetwork, network));
    // Tests whether a count was given, not whether it is above zero.
    if (rewardCount)
        parameters.push_back(FirebaseParameterBuilder::Build(RewardCount, *rewardCount));
    // The list is passed without a move, so the event takes its own copy and the buffer remains
    // ours. This has to come before Return, which empties the list.
    FirebaseEvent event(name, parameters);
    _parameterLists.Return(std::move(parameters));
    return event;
}

// Takes the getter as a member pointer, so the null test stands in one place for all network
// names. Without a names service the event still carries ad_network, as empty text.
std::string AnalyticsEventsController::NetworkName(std::string (Ads::Network::IAdNetworkNames::*name)()
                                                       const) const {
    return _adNetworkNames ? ((*_adNetworkNames).*name)() : std::string();
}

}  // namespace Analytics
