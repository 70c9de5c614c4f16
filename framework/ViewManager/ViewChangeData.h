#pragma once

#include <string>

namespace ViewManager {

// One switch of the shown view.
struct ViewChangeData {
    int viewIn = 0;      // id of the view now shown
    int viewOut = 0;     // id of the view that was shown
    std::string action;  // the reason's name; empty when none was given

    // "ViewIn: 3, ViewOut: 1, Action: Click"
    std::string ToString() const;

    friend bool operator==(const ViewChangeData&, const ViewChangeData&) = default;
};

}  // namespace ViewManager
