#pragma once

#include <stdexcept>
#include <string>

namespace Di {

// Raised inside the container while it builds objects (unbound dependency, cycle, failing
// factory). It never leaves the container's public calls: Start() turns it into a failed
// result, a top-level Resolve into an error line and an empty pointer.
class ResolveError : public std::runtime_error {
public:
    explicit ResolveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Di
