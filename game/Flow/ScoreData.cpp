/*
 * Prints the score fields as name and value pairs, the flag as True or False.
 */
#include "game/Flow/ScoreData.h"

#include <fmt/format.h>

std::string ScoreData::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "Current", _current, "Best", _best, "Scored",
                       _scored, "Grouped", _grouped ? "True" : "False");
}
