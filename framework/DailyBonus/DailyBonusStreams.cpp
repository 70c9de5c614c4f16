/*
 * Runs the bonus as a loop of three streams. A saved or freshly granted date, combined with the
 * configuration, gives the time left; the time left gives an empty offer and then a real one; a
 * call to Obtained() turns that offer into a grant, whose date feeds the time left again. The
 * stored step and date link the streams as well, so a grant writes both before it is published.
 * The loop is closed in DailyBonusAvailable::Init, which hands its offers to the grant.
 */
#include "framework/DailyBonus/DailyBonusStreams.h"

#include "engine/core/ApplicationFocus.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Common/User/User.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <tuple>

namespace DailyBonus {

namespace {

// One value each time the application resumes from pause.
::Rx::Observable<::Rx::Unit> OnResume() {
    return ::Rx::Create<::Rx::Unit>([](::Rx::ObserverPtr<::Rx::Unit> observer) {
        // The id is kept for the disposal below, so ending the subscription also removes the
        // listener, which otherwise would hold the observer.
        const Engine::ApplicationFocus::ListenerId id =
            Engine::ApplicationFocus::Instance().AddPauseListener([observer](bool paused) {
                if (!paused)
                    observer->OnNext(::Rx::Unit{});
            });
        return ::Rx::Disposable::Create(
            [id] { Engine::ApplicationFocus::Instance().RemovePauseListener(id); });
    });
}

// One value, then completion, once the wall clock reaches `due`: at once when it already has.
::Rx::Observable<::Rx::Unit> WallClockReaches(std::shared_ptr<const Engine::IWallClock> clock,
                                              Engine::DateTime due) {
    // Deferred so that the clock is read at subscription, when the wait really starts.
    return ::Rx::Defer([clock, due]() -> ::Rx::Observable<::Rx::Unit> {
        if (clock->Now() >= due)
            return ::Rx::Return(::Rx::Unit{});
        // Take(1) ends the interval at the first tick that finds the time reached, so a finished
        // wait stops polling.
        return ::Rx::Interval(DailyBonusAvailable::ClockCheckSeconds, ::Rx::TimeSource::Unscaled)
            .Where([clock, due](std::int64_t) { return clock->Now() >= due; })
            .Take(1)
            .AsUnit();
    });
}

}  // namespace

std::shared_ptr<const Engine::IWallClock> ClockOrSystem(Di::Optional<Engine::IWallClock> clock) {
    if (std::shared_ptr<const Engine::IWallClock> bound = clock.Get())
        return bound;
    return std::make_shared<Engine::SystemWallClock>();
}

// ---- DailyBonusTimeLeft ----

Engine::DateTime DailyBonusTimeLeft::GetSavedLastSessionDailyBonusDate(const Engine::IWallClock& clock) {
    Common::PlayerPrefsStream& prefs = Common::PlayerPrefsStream::GetInstance();
    const std::int64_t ticks = prefs.GetLongValue(DailyBonusKeys::DailyBonusPlayPrefsKey);
    // Zero counts as nothing stored, and ticks outside the valid range are treated the same way:
    // both are replaced by the current time below.
    if (ticks != 0 && Engine::DateTime::IsValidTicks(ticks))
        return Engine::DateTime::FromTicks(ticks, Engine::DateTimeKind::Local);
    // Written (and flushed) at once: a second launch must count from the first one.
    const Engine::DateTime now = clock.Now();
    prefs.SetLongValue(DailyBonusKeys::DailyBonusPlayPrefsKey, now.Ticks());
    return now;
}

Engine::DateTime DailyBonusTimeLeft::GetSavedLastSessionDailyBonusDate() {
    return GetSavedLastSessionDailyBonusDate(Engine::SystemWallClock());
}

std::int32_t DailyBonusTimeLeft::GetLastWonBonus() {
    return Common::PlayerPrefsStream::GetInstance().Preferences().GetInt(
        DailyBonusKeys::DailyBonusLastPrefsKey, -1);
}

void DailyBonusTimeLeft::Init(std::shared_ptr<IDailyBonusConfigStream> config,
                              std::shared_ptr<IDailyBonusObtained> obtained,
                              Di::Optional<Engine::IWallClock> wallClock) {
    std::shared_ptr<const Engine::IWallClock> clock = ClockOrSystem(wallClock);
    // The saved date is read when the stream connects, not when it is built.
    auto saved = ::Rx::Defer([clock] { return ::Rx::Return(GetSavedLastSessionDailyBonusDate(*clock)); });
    // Concat moves on to the grants only after the saved date, so a start without any grant still
    // has a date to count from.
    auto dates = saved.Concat(
        ::Rx::AsObservable(obtained).Select([](const DailyBonusObtainedData& grant) { return grant.date; }));
    auto latest = Common::RxExtensions::CombineLatestToTuple(dates, config);
    // StartWith supplies a first resume; without it no state would come out until the application
    // had been paused and resumed.
    auto recomputed =
        Common::RxExtensions::CombineLatestSelectLeft(latest, OnResume().StartWith(::Rx::Unit{}));
    SetObservable(recomputed.Select([clock](const std::tuple<Engine::DateTime, DailyBonusConfig>& value) {
        const auto& [date, configuration] = value;
        DailyBonusState state;
        // With a date of 10:00 and 60 minutes, the bonus is due at 11:00: at 10:45 the time left
        // is 15 minutes, at 11:30 it is zero and not negative.
        const Engine::DateTime due = date.AddMinutes(configuration.timingInMinutes);
        const Engine::DateTime now = clock->Now();
        state.timeleft = due > now ? due - now : Engine::TimeSpan::Zero();
        state.amounts = configuration.amounts;
        // Read from the preferences and not from the grant, which works because the grant stores
        // its step before it is published.
        state.lastWonBonus = GetLastWonBonus();
        return state;
    }));
}

// ---- DailyBonusAvailable ----

std::optional<DailyBonusAvailableData> DailyBonusAvailable::OfferAfter(const DailyBonusState& state) {
    const auto size = static_cast<std::int64_t>(state.amounts.size());
    // Widened to 64 bits before adding one, so the largest stored index cannot overflow.
    const std::int64_t following = static_cast<std::int64_t>(state.lastWonBonus) + 1;
    // With three amounts, -1 leads to step 0, 1 to step 2, and 2 wraps round to step 0. A stored
    // index that no longer fits a shortened list also restarts at 0. With an empty list, 0 is not
    // below the size and the next check gives no offer.
    const std::int64_t next = following >= 0 && following < size ? following : 0;
    if (next >= size || state.amounts[static_cast<std::size_t>(next)] <= 0)
        return std::nullopt;
    return DailyBonusAvailableData{state.amounts, static_cast<std::int32_t>(next), true};
}

void DailyBonusAvailable::Init(std::shared_ptr<IDailyBonusTimeLeft> timeLeft,
                               Di::Optional<DailyBonusObtained> obtained,
                               Di::Optional<Engine::IWallClock> wallClock) {
    std::shared_ptr<const Engine::IWallClock> clock = ClockOrSystem(wallClock);
    // SelectSwitch drops the wait of the previous state, so a grant or a new configuration cannot
    // be followed by an offer based on the old one.
    auto offers = ::Rx::AsObservable(timeLeft).SelectSwitch([clock](const DailyBonusState& state) {
        std::optional<DailyBonusAvailableData> offer = OfferAfter(state);
        auto waited =
            offer ? WallClockReaches(clock, clock->Now() + state.timeleft).Select([offer](::Rx::Unit) {
                return *offer;
            })
                  : ::Rx::Empty<DailyBonusAvailableData>();
        return ::Rx::Return(DailyBonusAvailableData{}).Concat(waited);
    });
    // The leading empty value and the one each state starts with would repeat;
    // DistinctUntilChanged merges such neighbours.
    SetObservable(offers.StartWith(DailyBonusAvailableData{}).DistinctUntilChanged());
    if (std::shared_ptr<DailyBonusObtained> grant = obtained.Get()) {
        // Held weakly because the grant keeps these offers while the offers depend on the timer,
        // which depends on the grant: a strong pointer would close an ownership cycle.
        std::weak_ptr<DailyBonusAvailable> self = weak_from_this();
        grant->FollowOffers(::Rx::Defer([self]() -> ::Rx::Observable<DailyBonusAvailableData> {
            if (std::shared_ptr<DailyBonusAvailable> available = self.lock())
                return ::Rx::AsObservable(available);
            return ::Rx::Empty<DailyBonusAvailableData>();
        }));
    }
}

// ---- DailyBonusObtained ----

void DailyBonusObtained::Init(std::shared_ptr<Common::User::IUserLoggedStream> userLogged,
                              std::shared_ptr<IDailyBonusConfigStream> config,
                              Di::Optional<Engine::IWallClock> wallClock) {
    std::shared_ptr<const Engine::IWallClock> clock = ClockOrSystem(wallClock);
    using Offer = std::tuple<DailyBonusAvailableData, std::shared_ptr<Common::User::User>>;
    // Captures the shared holder and not its present content, since FollowOffers may fill it after
    // this injection. With nothing filled in, the stream stays silent.
    auto available = ::Rx::Defer([offers = _offers]() -> ::Rx::Observable<DailyBonusAvailableData> {
        if (*offers)
            return *offers;
        return ::Rx::Never<DailyBonusAvailableData>();
    });
    auto offers = Common::RxExtensions::CombineLatestToTuple(available, userLogged);
    ::Rx::Observable<Engine::DateTime> calls = _calls.AsObservable();
    ::Rx::Observable<DailyBonusConfig> configs = ::Rx::AsObservable(config);
    // A new offer or user replaces the pending one, and an empty offer or a null user cancels it,
    // so calls made meanwhile grant nothing and are not kept for later.
    SetObservable(offers.SelectSwitch([calls, configs, clock](const Offer& offer) {
        const auto& [data, user] = offer;
        if (!data.available || !user)
            return ::Rx::Empty<DailyBonusObtainedData>();
        // Take(1) sits inside the switch, so the limit of one grant applies per offer and the next
        // offer can be granted again.
        return Common::RxExtensions::WithLatestFromToTuple(calls, configs)
            .Take(1)
            .Select([data = data, user = user,
                     clock](const std::tuple<Engine::DateTime, DailyBonusConfig>& call) {
                const auto& [date, configuration] = call;
                const std::int32_t amount = data.Amount();
                user->DailyBonusReceived(amount);
                const Engine::DateTime now = clock->Now();
                // A date whose wait has already passed is replaced by now, or the next bonus would
                // be due at once. With 60 minutes and now at 12:00, a date of 11:30 is kept but
                // 10:00 becomes 12:00.
                const Engine::DateTime granted =
                    date.AddMinutes(configuration.timingInMinutes) > now ? date : now;
                Common::PlayerPrefsStream& prefs = Common::PlayerPrefsStream::GetInstance();
                // In an offer, lastWonBonus is already the step being granted, as OfferAfter set
                // it, so it is stored without adding one.
                prefs.SetIntValue(DailyBonusKeys::DailyBonusLastPrefsKey, data.lastWonBonus);
                prefs.SetLongValue(DailyBonusKeys::DailyBonusPlayPrefsKey, granted.Ticks());
                return DailyBonusObtainedData{amount, user->Credits(), granted};
            });
    }));
}

}  // namespace DailyBonus
