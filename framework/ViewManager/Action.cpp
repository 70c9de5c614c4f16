/*
 * Maps each Action to a string literal, so callers may keep the pointer without copying the text.
 */
#include "framework/ViewManager/Action.h"

namespace ViewManager {

const char* ToString(Action action) {
    switch (action) {
        case Action::Click:
            return "Click";
        case Action::Auto:
            return "Auto";
        case Action::Back:
            return "Back";
        case Action::Start:
            return "Start";
        case Action::Reset:
            return "Reset";
        case Action::Editor:
            return "Editor";
        case Action::Ignore:
            return "Ignore";
    }
    // Reached by a number cast to Action that matches no member, such as 7.
    return "";
}

}  // namespace ViewManager
