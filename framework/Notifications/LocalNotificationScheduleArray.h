/*
 * Wraps one language's notifications in a struct of their own, so that the list converts to and
 * from a JSON object instead of a bare array.
 */
#pragma once

#include "framework/Notifications/LocalNotificationSchedule.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Notifications {

// The notifications of one language.
struct LocalNotificationScheduleArray {
    std::vector<LocalNotificationSchedule> schedule;

    // { "schedule": [ ... ] }
    std::string ToJson() const;

    // Compares the lists element by element, so the same notifications in another order are
    // unequal.
    friend bool operator==(const LocalNotificationScheduleArray&,
                           const LocalNotificationScheduleArray&) = default;
};

void from_json(const nlohmann::json& json, LocalNotificationScheduleArray& array);
void to_json(nlohmann::json& json, const LocalNotificationScheduleArray& array);

}  // namespace Notifications
