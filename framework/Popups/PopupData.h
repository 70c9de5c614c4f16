#pragma once

#include "framework/ViewManager/Action.h"

#include <cstdint>
#include <string>

namespace Popups {

// One popup a feature wants to show: which content (`id`) in which space (`spaceId`, an index in
// the list of spaces), how urgent (lower `priority` wins), and whether it may be chosen. Two
// records are the same popup when name, id, space and availability agree; priority and the
// view action do not count.
struct PopupData {
    std::string name;
    std::int32_t id = 0;
    std::int32_t spaceId = 0;
    std::int32_t priority = 0;
    bool available = true;
    ViewManager::Action action = ViewManager::Action::Auto;

    ViewManager::Action Action() const { return action; }

    // "name: Daily, id: 0, spaceId: 0, priority: 1, available: True".
    std::string ToString() const;

    friend bool operator==(const PopupData& a, const PopupData& b) {
        return a.id == b.id && a.spaceId == b.spaceId && a.available == b.available && a.name == b.name;
    }
};

}  // namespace Popups
