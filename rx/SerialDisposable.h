#pragma once

#include "rx/Disposable.h"

namespace Rx {

// Holds one replaceable handle: setting a new one disposes the previous. Once disposed, any
// handle set is disposed at once. Destroying it disposes the current handle.
class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() override;

    void SetDisposable(Disposable item);
    const Disposable& GetDisposable() const { return _current; }
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    Disposable _current;
    bool _disposed = false;
};

}  // namespace Rx
