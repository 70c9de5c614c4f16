/*
 * Reuses the most recently returned list first and makes a new one only when none is idle.
 */
#include "framework/Analytics/ParameterListPool.h"

#include <utility>

namespace Analytics {

ParameterListPool::List ParameterListPool::Take() {
    if (_idle.empty()) {
        List list;
        list.reserve(NewListCapacity);
        return list;
    }
    List list = std::move(_idle.back());
    _idle.pop_back();
    return list;
}

void ParameterListPool::Return(List list) {
    // Clearing drops the parameters but keeps the capacity for reuse.
    list.clear();
    _idle.push_back(std::move(list));
}

}  // namespace Analytics
