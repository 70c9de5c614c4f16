/*
 * Formats a view change as one line of text, indexes before action.
 */
#include "framework/ViewManager/ViewChangeData.h"

#include <fmt/format.h>

namespace ViewManager {

std::string ViewChangeData::ToString() const {
    return fmt::format("ViewIn: {0}, ViewOut: {1}, Action: {2}", viewIn, viewOut, action);
}

}  // namespace ViewManager
