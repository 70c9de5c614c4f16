/*
 * Builds the observable that recomputes the daily puzzle's state once a second and passes on
 * changes. The first non-null user starts the interval; a tick then takes the latest user and
 * configuration to DailyPuzzleData::Build. Ticks before the first configuration give nothing.
 */
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleStream.h"

#include "engine/core/Log.h"
#include "framework/Common/User/User.h"
#include "rx/Observable.h"

namespace Common::LevelDesign {

void DailyPuzzleStream::Init(std::shared_ptr<User::IUserLoggedStream> userLoggedStream,
                             std::shared_ptr<IDailyPuzzleConfigStream> dailyPuzzleConfigStream,
                             Di::Optional<Engine::IWallClock> clock) {
    std::shared_ptr<const Engine::IWallClock> wallClock =
        clock.Get() ? std::shared_ptr<const Engine::IWallClock>(clock.Get())
                    : std::make_shared<Engine::SystemWallClock>();
    ::Rx::Observable<std::shared_ptr<User::User>> users =
        ::Rx::AsObservable(userLoggedStream).Where([](const std::shared_ptr<User::User>& user) {
            // Build receives the dereferenced user, so null must not pass. A null after a login
            // leaves the last user in use.
            return user != nullptr;
        });
    // Take(1) keeps this to a single interval: a later login does not restart it, and the next
    // tick picks up the new user.
    SetObservable(
        users.Take(1)
            .SelectSwitch([](const std::shared_ptr<User::User>&) { return ::Rx::Interval(1.0); })
            .WithLatestFrom(users, [](std::int64_t, const std::shared_ptr<User::User>& user) { return user; })
            .WithLatestFrom(
                ::Rx::AsObservable(dailyPuzzleConfigStream),
                [wallClock](const std::shared_ptr<User::User>& user, const DailyPuzzleConfig& config) {
                    return DailyPuzzleData::Build(config, *user, *wallClock);
                })
            .DistinctUntilChanged()
            .Do([](const DailyPuzzleData& data) {
                // Placed after DistinctUntilChanged, so a tick that changes nothing, or only
                // levelId, is not logged.
                Engine::Log::InfoFormat("{0}: {1}", LogLabel, data.ToString());
            }));
}

}  // namespace Common::LevelDesign
