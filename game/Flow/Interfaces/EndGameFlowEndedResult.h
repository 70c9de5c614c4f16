#pragma once

#include <cstdint>

// How the end-of-game flow of a level ended.
enum class EndGameFlowEndedResult : std::int32_t {
    Won = 0,
    Lost = 1,
    Continue = 2,  // the player earned a new ball budget on the same platform
    Debug = 3,
};

const char* ToString(EndGameFlowEndedResult result);
