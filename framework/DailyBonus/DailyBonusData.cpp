/*
 * Gives the bonus records their text forms and looks up the amount on offer with its bounds
 * checked.
 */
#include "framework/DailyBonus/DailyBonusData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace DailyBonus {

std::string DailyBonusState::ToString() const {
    return fmt::format("Timeleft: {0}min, Amounts: {1}, LastWonBonus: {2}", timeleft.TotalMinutes(),
                       fmt::join(amounts, ","), lastWonBonus);
}

std::int32_t DailyBonusAvailableData::Amount() const {
    // With amounts 10, 20, 30 and index 1 the result is 20, while index 3 gives 0. The negative
    // test precedes the cast to unsigned.
    if (!available || lastWonBonus < 0 || static_cast<std::size_t>(lastWonBonus) >= amounts.size())
        return 0;
    return amounts[static_cast<std::size_t>(lastWonBonus)];
}

std::string DailyBonusAvailableData::ToString() const {
    if (available)
        return fmt::format("LastWonBonus: {0}, Amount: {1}", lastWonBonus, Amount());
    return fmt::format("Not Available, LastWonBonus: {0}", lastWonBonus);
}

}  // namespace DailyBonus
