#pragma once

#include <string>

namespace ViewManager {

// Where the manager reports each switch it made.
class IVIewStreamWrapper {
public:
    virtual ~IVIewStreamWrapper() = default;
    virtual void NotifyViewChanged(int viewIn, int viewOut, std::string action) = 0;
};

}  // namespace ViewManager
