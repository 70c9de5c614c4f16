/*
 * Stands in for a platform scheduler with a plain list: nothing is ever shown or timed out, and
 * both calls report success whatever the id.
 */
#include "framework/Notifications/InMemoryLocalNotificationPlugin.h"

#include <algorithm>
#include <string>

namespace Notifications {

Engine::Result<void> InMemoryLocalNotificationPlugin::Register(std::string_view text, float timing, float ttl,
                                                               std::int32_t id) {
    std::erase_if(_registered, [id](const LocalNotificationSchedule& s) { return s.id == id; });
    // Erasing first keeps ids unique. A replaced entry moves to the end: registering 1, 2 and 1
    // again leaves 2, 1.
    _registered.push_back(LocalNotificationSchedule{timing, ttl, std::string(text), id});
    return Engine::Result<void>::Success();
}

Engine::Result<void> InMemoryLocalNotificationPlugin::Cancel(std::int32_t id) {
    std::erase_if(_registered, [id](const LocalNotificationSchedule& s) { return s.id == id; });
    return Engine::Result<void>::Success();
}

}  // namespace Notifications
