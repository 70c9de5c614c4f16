#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/core/WallClock.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/DailyBonus/IDailyBonusConfigStream.h"
#include "framework/DailyBonus/IDailyBonusStreams.h"
#include "rx/Subject.h"

#include <memory>

namespace DailyBonus {

class DailyBonusObtained;

// The time until the next bonus, counted from the latest grant (or from the first launch) with
// the latest configuration, recomputed each time the application resumes. All in local time.
class DailyBonusTimeLeft : public Common::Rx::RepeatableStream<DailyBonusState>, public IDailyBonusTimeLeft {
public:
    using Common::Rx::RepeatableStream<DailyBonusState>::Subscribe;

    // The moment the latest grant counts from ("dbt", local ticks). The first launch has none: it
    // stores the current local time at once, so the first bonus comes a full wait later.
    static Engine::DateTime GetSavedLastSessionDailyBonusDate(const Engine::IWallClock& clock);
    static Engine::DateTime GetSavedLastSessionDailyBonusDate();
    // The index of the step collected last ("dbl"); -1 before the first.
    static std::int32_t GetLastWonBonus();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusConfigStream> config, std::shared_ptr<IDailyBonusObtained> obtained,
              Di::Optional<Engine::IWallClock> clock);
};

// The step on offer: for each state the empty value, then, once its time has run out on the wall
// clock, the next step (after the last one, the first again) unless it lies outside the list or
// grants nothing. A repeated value is not passed on.
class DailyBonusAvailable : public Common::Rx::RepeatableStream<DailyBonusAvailableData>,
                            public IDailyBonusAvailable,
                            public std::enable_shared_from_this<DailyBonusAvailable> {
public:
    using Common::Rx::RepeatableStream<DailyBonusAvailableData>::Subscribe;

    // How often a running timer looks at the wall clock, in unscaled seconds. The wall clock, not
    // a frame timer, decides: a device asleep or a clock moved still ends the wait on time.
    static constexpr double ClockCheckSeconds = 1.0;

    // The offer that follows `state`, when there is one.
    static std::optional<DailyBonusAvailableData> OfferAfter(const DailyBonusState& state);

private:
    friend class Di::Access;
    // The grant follows the offers it is handed here: the grant feeds the timer that feeds the
    // offers, so it cannot take them at its own injection.
    void Init(std::shared_ptr<IDailyBonusTimeLeft> timeLeft, Di::Optional<DailyBonusObtained> obtained,
              Di::Optional<Engine::IWallClock> clock);
};

// Grants the bonus on offer to the logged user when its popup is presented: once per offer,
// however many subscribers and however many calls. Stores the step and the grant date, then
// publishes the grant.
class DailyBonusObtained : public Common::Rx::SharedStream<DailyBonusObtainedData>,
                           public IDailyBonusObtained {
public:
    using Common::Rx::SharedStream<DailyBonusObtainedData>::Subscribe;

    void Obtained(Engine::DateTime date) override { _calls.OnNext(date); }
    // The offers to grant; read when the stream is first subscribed.
    void FollowOffers(::Rx::Observable<DailyBonusAvailableData> offers) { *_offers = std::move(offers); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::User::IUserLoggedStream> userLogged,
              std::shared_ptr<IDailyBonusConfigStream> config, Di::Optional<Engine::IWallClock> clock);

    ::Rx::Subject<Engine::DateTime> _calls;
    std::shared_ptr<::Rx::Observable<DailyBonusAvailableData>> _offers =
        std::make_shared<::Rx::Observable<DailyBonusAvailableData>>();
};

// The installer's keys of the stored bonus state.
struct DailyBonusKeys {
    static constexpr const char* DailyBonusPlayPrefsKey = "dbt";
    static constexpr const char* DailyBonusLastPrefsKey = "dbl";
};

// The wall clock bound in the context, or the system's.
std::shared_ptr<const Engine::IWallClock> ClockOrSystem(Di::Optional<Engine::IWallClock> clock);

}  // namespace DailyBonus
