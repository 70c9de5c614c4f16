#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Notifications::Desktop {

// One registered notification as the desktop keeps it.
struct ScheduledNotification {
    std::int32_t id = 0;
    std::string text;        ///< as registered (the game's own texts are Base64)
    Engine::DateTime due;    ///< UTC: when it shows
    Engine::DateTime until;  ///< UTC: when it lapses
    float timing = 0.0f;     ///< h from the registration to `due`
    float ttl = 0.0f;        ///< h from the registration to `until`

    friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

// The schedule file of the data directory: a JSON object whose "notifications" member lists the
// registered notifications in registration order, each { "id", "text", "due", "until", "timing",
// "ttl" } with the times in ISO-8601 UTC.
class ScheduleFile {
public:
    static constexpr const char* FileName = "local_notifications.json";

    ScheduleFile() = delete;

    // A missing file is an empty schedule; an unreadable one fails, naming the file and the member.
    static Engine::Result<std::vector<ScheduledNotification>> Load(const std::filesystem::path& file);
    // Replaces the file whole: written aside, synced, then renamed over it, so a crash leaves the
    // old schedule or the new one.
    static Engine::Result<void> Save(const std::filesystem::path& file,
                                     const std::vector<ScheduledNotification>& notifications);

    // The text to show: a registered text that is Base64 of UTF-8 text, decoded; any other as it is.
    static std::string DisplayText(std::string_view text);
};

}  // namespace Notifications::Desktop
