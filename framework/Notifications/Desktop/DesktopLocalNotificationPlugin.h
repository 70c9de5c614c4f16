#pragma once

#include "engine/core/WallClock.h"
#include "framework/Notifications/Desktop/IDesktopNotifier.h"
#include "framework/Notifications/Desktop/ScheduleFile.h"
#include "framework/Notifications/ILocalNotificationPlugin.h"

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace Notifications::Desktop {

// The desktop's stand-in for the phone's notification plugin. "register" and "cancel" keep the
// schedule in the schedule file (ScheduleFile) of the data directory, rewritten whole on each
// change. With a notifier, a notification that falls due while the game runs is also shown once
// through it (checked every second of real time, from the first registration on); a lapsed one
// is not.
class DesktopLocalNotificationPlugin final : public ILocalNotificationPlugin {
public:
    static constexpr double CheckPeriodSeconds = 1.0;

    // An unreadable schedule file is logged and replaced at the next change. No clock: the system's.
    DesktopLocalNotificationPlugin(std::filesystem::path file,
                                   std::shared_ptr<const Engine::IWallClock> clock = {},
                                   std::shared_ptr<IDesktopNotifier> notifier = {});
    ~DesktopLocalNotificationPlugin() override;
    DesktopLocalNotificationPlugin(const DesktopLocalNotificationPlugin&) = delete;
    DesktopLocalNotificationPlugin& operator=(const DesktopLocalNotificationPlugin&) = delete;

    Engine::Result<void> Register(std::string_view text, float timing, float ttl, std::int32_t id) override;
    Engine::Result<void> Cancel(std::int32_t id) override;

    // Shows, once each, the notifications due now and not yet lapsed (what the check every second does).
    void ShowDue();

    const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }

private:
    // From the first registration on (the frame scheduler runs by then), checks every second.
    void StartChecks();
    // Writes the schedule; on failure the schedule in memory goes back to `previous`.
    Engine::Result<void> Store(std::vector<ScheduledNotification> previous);

    std::filesystem::path _file;
    std::shared_ptr<const Engine::IWallClock> _clock;
    std::shared_ptr<IDesktopNotifier> _notifier;
    std::vector<ScheduledNotification> _scheduled;
    std::set<std::int32_t> _shown;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _checking = false;
};

}  // namespace Notifications::Desktop
