/*
 * Formats a popup record as one line of label and value pairs, printing every field except the
 * action.
 */
#include "framework/Popups/PopupData.h"

#include <fmt/format.h>

namespace Popups {

std::string PopupData::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}", "name", name, "id", id, "spaceId",
                       spaceId, "priority", priority, "available", available ? "True" : "False");
}

}  // namespace Popups
