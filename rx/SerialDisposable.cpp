#include "rx/SerialDisposable.h"

#include <utility>

namespace Rx {

SerialDisposable::~SerialDisposable() {
    _current.Dispose();
}

void SerialDisposable::SetDisposable(Disposable item) {
    if (_disposed) {
        item.Dispose();
        return;
    }
    // Swapped in before the old one is disposed, so re-entrant code sees the new handle.
    Disposable previous = std::exchange(_current, std::move(item));
    previous.Dispose();
}

void SerialDisposable::Dispose() {
    _disposed = true;
    std::exchange(_current, {}).Dispose();
}

}  // namespace Rx
