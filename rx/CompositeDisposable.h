#pragma once

#include "rx/Disposable.h"

#include <cstddef>
#include <vector>

namespace Rx {

// Owns a set of handles and disposes them together. Once disposed it stays disposed: a handle
// added afterwards is disposed at once, so a late subscription cannot outlive its owner.
// Destroying the composite disposes what it still holds, because subscriptions usually call
// back into the object that owns the composite.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override;

    void Add(Disposable item);
    // Takes the item out and disposes it. False when it was not held.
    bool Remove(const Disposable& item);
    // Disposes every held item; the composite stays usable.
    void Clear();
    void Dispose() override;

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace Rx
