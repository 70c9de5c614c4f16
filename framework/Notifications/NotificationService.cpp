/*
 * Replaces the whole set of registered reminders and remembers which ids were sent. The ids are
 * kept in the preferences under one key, as a text such as "1,2,100,", since the plugin interface
 * cannot list what it holds. Registering a set first cancels the ids of that text, then registers
 * the new reminders one by one, each adding its id. The plugin is shared by all calls and can be
 * replaced through SetPlugin.
 */
#include "framework/Notifications/NotificationService.h"

#include "engine/core/Log.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Notifications/InMemoryLocalNotificationPlugin.h"
#include "rx/operators/Creation.h"

#include <charconv>
#include <string>

namespace Notifications {
namespace {

std::shared_ptr<ILocalNotificationPlugin>& CurrentPlugin() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::shared_ptr<ILocalNotificationPlugin> plugin;
    return plugin;
}

Engine::IPreferencesStore& Preferences() {
    return Common::PlayerPrefsStream::GetInstance().Preferences();
}

// An id as the key holds it: decimal digits, an optional minus, nothing else.
std::optional<std::int32_t> ParseId(std::string_view text) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The parse must use up the whole part: "12x" stops early and is refused, and "3000000000"
    // does not fit an int32 and gives an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return id;
}

}  // namespace

void NotificationService::SetPlugin(std::shared_ptr<ILocalNotificationPlugin> plugin) {
    CurrentPlugin() = std::move(plugin);
}

ILocalNotificationPlugin& NotificationService::Plugin() {
    auto& plugin = CurrentPlugin();
    // Without a plugin set, the first use installs the in-memory one, which then stays until
    // SetPlugin replaces it.
    if (!plugin)
        plugin = std::make_shared<InMemoryLocalNotificationPlugin>();
    return *plugin;
}

void NotificationService::RegisterLocalNotification(
    std::span<const LocalNotificationSchedule> notificationsConfig,
    const std::optional<LocalNotificationSchedule>& dailyRewardNotidication) {
    // If the old set cannot be cancelled, nothing new is registered, so old and new reminders do
    // not mix.
    if (auto cleared = ClearLocalNotifications(); !cleared) {
        Engine::Log::ErrorFormat("{0}.cancel failed with {1}", LocalNotificationClass, cleared.Error());
        return;
    }
    for (const LocalNotificationSchedule& notification : notificationsConfig)
        RegisterLocalNotification(notification);
    // The daily reminder goes last, so it replaces a configured one that has the same id.
    if (dailyRewardNotidication)
        RegisterLocalNotification(*dailyRewardNotidication);
    Preferences().Flush();
}

void NotificationService::RegisterLocalNotification(const LocalNotificationSchedule& notification) {
    auto registered =
        Plugin().Register(notification.text, notification.timing, notification.ttl, notification.id);
    // A reminder that fails is logged and left out of the stored ids; the caller's loop still goes
    // on to the next one.
    if (!registered) {
        Engine::Log::ErrorFormat("LocalNotificationPlugin.RegisterLocalNotification failed with {0}",
                                 registered.Error());
        return;
    }
    Engine::IPreferencesStore& preferences = Preferences();
    std::string sent = preferences.GetString(PlayerPrefsSaveKey);
    // Each id is followed by a comma, the last one too, so the next can be appended without
    // looking at what is there.
    sent += std::to_string(notification.id);
    sent += ',';
    preferences.SetString(PlayerPrefsSaveKey, sent);
}

Engine::Result<void> NotificationService::ClearLocalNotifications() {
    Engine::Log::Info("ClearLocalNotifications");
    Engine::IPreferencesStore& preferences = Preferences();
    if (preferences.HasKey(PlayerPrefsSaveKey)) {
        const std::string sent = preferences.GetString(PlayerPrefsSaveKey);
        std::string_view rest = sent;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view part = rest.substr(0, comma);
            // Cuts off the part just taken: "1,100," gives "1", then "100", and the final comma
            // leaves nothing, which ends the loop. A last part without a comma is still read.
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            // A part that is no id is skipped and does not stop the others from being cancelled.
            if (auto id = ParseId(part)) {
                // Leaving here keeps the key, so the next clear tries all its ids again. Those
                // already cancelled do no harm, as an unknown id is no failure.
                if (auto cancelled = Plugin().Cancel(*id); !cancelled)
                    return cancelled;
            }
        }
        preferences.DeleteKey(PlayerPrefsSaveKey);
    }
    preferences.Flush();
    return Engine::Result<void>::Success();
}

::Rx::Observable<bool> NotificationService::NotificationEnabledStream() {
    // A single fixed value: notifications count as enabled, so this never holds back the config it
    // is combined with.
    return ::Rx::Return(true);
}

::Rx::Observable<bool> NotificationService::ShouldShowNotificationPopup() {
    return ::Rx::Return(false);
}

void NotificationService::AskForNotification() {}

}  // namespace Notifications
