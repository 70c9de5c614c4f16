#pragma once

#include <cstdint>
#include <string>

namespace ViewManager {

// Why a view change happens. A change carries the member's name as its action text.
enum class Action : std::int32_t {
    Click = 0,  // ordinary navigation (view-access buttons)
    Auto = 1,   // navigation decided by the game
    Back = 2,   // going back: drops the last history entry, may skip the capture and the intro
    Start = 3,
    Reset = 4,
    Editor = 5,
    Ignore = 6,  // the startup view: intro animations restart one frame later, or are skipped
};

// The member's name ("Click", "Back"...); empty for a value outside the enumeration.
const char* ToString(Action action);

}  // namespace ViewManager
