#pragma once

namespace Rx {

// Something that holds a resource (a subscription, a connection, a service) until disposed.
// Disposing twice is harmless.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Rx
