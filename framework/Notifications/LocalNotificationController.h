#pragma once

#include "di/Optional.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "framework/DailyBonus/IDailyBonusStreams.h"
#include "framework/Notifications/ILocalNotificationConfigStream.h"
#include "framework/Notifications/LocalNotificationSchedule.h"
#include "rx/Observable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Notifications {

// Schedules the reminders again whenever what they depend on changes: at start, on each resume,
// on each language change and on each new daily bonus state. Every scheduling cancels the earlier
// set first (NotificationService).
class LocalNotificationController : public Common::Rx::BaseController {
public:
    static constexpr std::int32_t DailyBonusNotificationId = 100;
    // A daily notification lapses this long after the bonus it announces.
    static constexpr float DailyBonusNotificationTtlHours = 96.0f;
    // The name the daily texts announce the bonus of.
    static constexpr const char* ProductName = "Varnel";

    void Init(std::shared_ptr<ILocalNotificationConfigStream> config,
              std::shared_ptr<Common::User::IUserLanguageSelectedStream> language,
              Di::Optional<DailyBonus::IDailyBonusTimeLeft> dailyBonusTimeLeft);
    void Initialize() override;

    // The daily notification for `state`: none while the bonus is available. Its text is one of
    // the four "DailyBonus/Notif{0}" variants, chosen by `frame`, in the current language,
    // Base64-encoded as the plugin takes the game's own texts.
    static std::optional<LocalNotificationSchedule> DailyBonusNotification(
        const DailyBonus::DailyBonusState& state, std::int64_t frame);

private:
    struct Plan {
        std::vector<LocalNotificationSchedule> schedules;
        std::optional<LocalNotificationSchedule> daily;
    };

    ::Rx::Observable<Plan> _plans;
};

}  // namespace Notifications
