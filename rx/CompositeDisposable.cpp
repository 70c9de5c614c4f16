#include "rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace Rx {
namespace {

// Items are moved out before any is disposed: disposal runs arbitrary code that may add to or
// remove from the composite being emptied.
void DisposeAll(std::vector<Disposable> items) {
    for (auto& item : items)
        item.Dispose();
}

}  // namespace

CompositeDisposable::~CompositeDisposable() {
    DisposeAll(std::move(_items));
}

void CompositeDisposable::Add(Disposable item) {
    if (item.IsEmpty())
        return;
    if (_disposed) {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const Disposable& item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end())
        return false;
    Disposable removed = std::move(*it);
    _items.erase(it);
    removed.Dispose();
    return true;
}

void CompositeDisposable::Clear() {
    DisposeAll(std::exchange(_items, {}));
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    DisposeAll(std::exchange(_items, {}));
}

}  // namespace Rx
