/*
 * Keeps a schedule of notifications in memory and in a file, and shows those that fall due through
 * an optional notifier. Register and Cancel change the list in memory first and then go through
 * Store, which undoes the change if the file can't be written. The first registration with a
 * notifier starts a repeating check that calls ShowDue, where _shown prevents repeats.
 */
#include "framework/Notifications/Desktop/DesktopLocalNotificationPlugin.h"

#include "engine/core/Log.h"
#include "framework/Notifications/LocalNotificationController.h"
#include "rx/operators/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Notifications::Desktop {

DesktopLocalNotificationPlugin::DesktopLocalNotificationPlugin(
    std::filesystem::path file, std::shared_ptr<const Engine::IWallClock> clock,
    std::shared_ptr<IDesktopNotifier> notifier)
    : _file(std::move(file)),
      _clock(clock ? std::move(clock) : std::make_shared<Engine::SystemWallClock>()),
      _notifier(std::move(notifier)) {
    if (auto loaded = ScheduleFile::Load(_file))
        _scheduled = std::move(loaded).Value();
    else
        Engine::Log::WarningFormat("Local notifications: {0}; the schedule starts empty", loaded.Error());
}

// The check is not disposed: the plugin may outlive the frame scheduler (both live to the end of
// the process), and a check that finds the plugin gone does nothing.
DesktopLocalNotificationPlugin::~DesktopLocalNotificationPlugin() = default;

void DesktopLocalNotificationPlugin::StartChecks() {
    // Without a notifier there is nothing to show, so no timer is started. _checking keeps it to
    // one timer, however many registrations follow.
    if (!_notifier || _checking)
        return;
    _checking = true;
    // The callback holds a plain `this`; the weak pointer expires with the plugin and is tested
    // before `this` is used.
    std::weak_ptr<int> alive = _alive;
    ::Rx::Interval(CheckPeriodSeconds, ::Rx::TimeSource::Unscaled).Subscribe([this, alive](std::int64_t) {
        if (alive.lock())
            ShowDue();
    });
}

Engine::Result<void> DesktopLocalNotificationPlugin::Register(std::string_view text, float timing, float ttl,
                                                              std::int32_t id) {
    // The isfinite tests are needed for NaN, which would pass both comparisons with 0.
    if (!std::isfinite(timing) || !std::isfinite(ttl) || timing < 0.0f || ttl < 0.0f)
        return Engine::Result<void>::Failure("timing and ttl must be hours of 0 or more");
    std::vector<ScheduledNotification> previous = _scheduled;
    const Engine::DateTime now = _clock->UtcNow();
    // An id is scheduled at most once: registering it again replaces the earlier entry.
    std::erase_if(_scheduled, [id](const ScheduledNotification& n) { return n.id == id; });
    // Both times count from now, not ttl from the due time. Registered at 10:00 with timing 2 and
    // ttl 5, it is due at 12:00 and lapses at 15:00.
    _scheduled.push_back(
        ScheduledNotification{id, std::string(text), now.AddHours(timing), now.AddHours(ttl), timing, ttl});
    // Forgetting the id lets the new notification show even if the one it replaces was shown
    // already.
    _shown.erase(id);
    StartChecks();
    return Store(std::move(previous));
}

Engine::Result<void> DesktopLocalNotificationPlugin::Cancel(std::int32_t id) {
    std::vector<ScheduledNotification> previous = _scheduled;
    const auto removed =
        std::erase_if(_scheduled, [id](const ScheduledNotification& n) { return n.id == id; });
    _shown.erase(id);
    // Cancelling an unknown id succeeds without rewriting the file.
    if (removed == 0)
        return Engine::Result<void>::Success();
    return Store(std::move(previous));
}

Engine::Result<void> DesktopLocalNotificationPlugin::Store(std::vector<ScheduledNotification> previous) {
    auto saved = ScheduleFile::Save(_file, _scheduled);
    // Puts the old list back, so memory doesn't hold a change the caller was told had failed.
    if (!saved)
        _scheduled = std::move(previous);
    return saved;
}

void DesktopLocalNotificationPlugin::ShowDue() {
    if (!_notifier)
        return;
    const Engine::DateTime now = _clock->UtcNow();
    for (const ScheduledNotification& n : _scheduled) {
        // The window includes the due time and excludes the end, so an entry whose end is not
        // after its due time is never shown. Shown entries stay in the schedule, and _shown skips
        // them on later checks.
        if (n.due > now || n.until <= now || _shown.contains(n.id))
            continue;
        _shown.insert(n.id);
        _notifier->Show(LocalNotificationController::ProductName, ScheduleFile::DisplayText(n.text));
    }
}

}  // namespace Notifications::Desktop
