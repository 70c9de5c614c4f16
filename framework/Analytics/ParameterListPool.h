#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <cstddef>
#include <vector>

namespace Analytics {

// Reusable parameter lists, so that building an advertising event does not grow a fresh list
// each time: take a list, fill it, copy it into the event, give it back.
class ParameterListPool {
public:
    using List = std::vector<Firebase::Analytics::FirebaseParameterPtr>;

    // Room a new list is made with: more than any advertising event carries.
    static constexpr std::size_t NewListCapacity = 10;

    // An empty list: a returned one when there is one, else a new one.
    List Take();
    // Empties the list and keeps it for the next Take.
    void Return(List list);

    std::size_t IdleCount() const { return _idle.size(); }

private:
    std::vector<List> _idle;
};

}  // namespace Analytics
