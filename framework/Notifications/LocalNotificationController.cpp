/*
 * Combines the remote config, resumes, the language and the daily bonus state into one stream of
 * plans, and hands each plan to NotificationService. Init only builds the stream; Initialize
 * subscribes to it, so Init has to come first. Because the sources are joined with CombineLatest,
 * no plan appears until each of them has given a value, and after that a new value from one of
 * them makes a new plan from the latest of the others.
 */
#include "framework/Notifications/LocalNotificationController.h"

#include "engine/core/ApplicationFocus.h"
#include "engine/core/Time.h"
#include "framework/Common/Persistence/Base64.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Notifications/NotificationService.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <fmt/format.h>

namespace Notifications {
namespace {

// A value each time the application comes back from the background.
::Rx::Observable<::Rx::Unit> OnResume() {
    return ::Rx::Create<::Rx::Unit>([](::Rx::ObserverPtr<::Rx::Unit> observer) {
        // The listener holds the observer, and the listener's id is kept for the disposal:
        // disposing the subscription is what takes the listener out of ApplicationFocus again.
        const auto id = Engine::ApplicationFocus::Instance().AddPauseListener([observer](bool paused) {
            if (!paused)
                observer->OnNext(::Rx::Unit{});
        });
        return ::Rx::Disposable::Create(
            [id] { Engine::ApplicationFocus::Instance().RemovePauseListener(id); });
    });
}

}  // namespace

std::optional<LocalNotificationSchedule> LocalNotificationController::DailyBonusNotification(
    const DailyBonus::DailyBonusState& state, std::int64_t frame) {
    // With no time left the bonus is already there, so there is nothing to announce later.
    if (state.timeleft <= Engine::TimeSpan::Zero())
        return std::nullopt;
    auto& localization = Localization::LocalizationManager::Instance();
    // The remainder is 0 to 3, so the variants run from 1 to 4: frame 6 gives 6 % 4 + 1 = 3, the
    // term "DailyBonus/Notif3".
    const std::string term = fmt::format("DailyBonus/Notif{}", frame % 4 + 1);
    LocalNotificationSchedule daily;
    daily.id = DailyBonusNotificationId;
    daily.text = Common::Base64::EncodeTo64(localization.GetTranslationFormat(term, ProductName));
    daily.timing = static_cast<float>(state.timeleft.TotalHours());
    // Both values count from now, so the lifetime is added to the delay: with 12 h left, timing is
    // 12 and ttl is 108.
    daily.ttl = daily.timing + DailyBonusNotificationTtlHours;
    return daily;
}

void LocalNotificationController::Init(std::shared_ptr<ILocalNotificationConfigStream> config,
                                       std::shared_ptr<Common::User::IUserLanguageSelectedStream> language,
                                       Di::Optional<DailyBonus::IDailyBonusTimeLeft> dailyBonusTimeLeft) {
    using Common::RxExtensions;
    auto enabledConfig = RxExtensions::CombineLatestSelectLeft(
        config, RxExtensions::WhereTrue(NotificationService::NotificationEnabledStream()));
    // OnResume gives nothing at start, so the StartWith value stands for the first start; without
    // it no plan would come before the first resume. The config is the value passed on, and the
    // resume only triggers it again.
    auto eachStartAndResume =
        RxExtensions::CombineLatestSelectLeft(enabledConfig, OnResume().StartWith(::Rx::Unit{}));
    auto schedules =
        ::Rx::AsObservable(eachStartAndResume)
            .CombineLatest(language, [](const LocalNotificationConfig& c, const std::string& code) {
                return c.GetLocalNotificationSchedule(code);
            });
    // The bonus source may be absent. The plans then come from the schedules alone, with an empty
    // daily part.
    if (dailyBonusTimeLeft) {
        _plans = schedules.CombineLatest(
            dailyBonusTimeLeft.Get(),
            [](const std::vector<LocalNotificationSchedule>& s, const DailyBonus::DailyBonusState& state) {
                // The frame count is read for each plan, so the daily text can change from one
                // plan to the next.
                return Plan{s, DailyBonusNotification(state, Engine::Time::FrameCount())};
            });
    } else {
        _plans = schedules.Select([](const std::vector<LocalNotificationSchedule>& s) {
            return Plan{s, {}};
        });
    }
}

void LocalNotificationController::Initialize() {
    // Plans are handled on the main thread, and the subscription ends with the controller's
    // `_disposable`.
    _disposable->Add(_plans.ObserveOnMainThread().Subscribe([](const Plan& plan) {
        NotificationService::RegisterLocalNotification(plan.schedules, plan.daily);
    }));
}

}  // namespace Notifications
