#pragma once

#include <concepts>
#include <functional>
#include <memory>

namespace Rx {

// Something that holds a resource (a subscription, a connection, a service) until disposed.
// Disposing twice is harmless.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The handle every Subscribe and Connect returns: a small value type over a shared
// IDisposable. Copies share the resource and disposing any copy disposes it (once).
//
// As in ReactiveX, dropping a handle does not end a subscription: the source keeps its
// observers until the handle is disposed, the sequence ends or the source itself goes away.
// Keep handles in a CompositeDisposable owned by whoever must stop listening.
class Disposable {
public:
    Disposable() = default;
    template <class D>
    requires std::derived_from<D, IDisposable> Disposable(std::shared_ptr<D> target)
        : _target(std::move(target)) {}

    // A handle that runs `action` on its first Dispose.
    static Disposable Create(std::function<void()> action);
    // A handle that disposes `target` if it still exists, without keeping it alive. Operators
    // hand these out so that a handle stored downstream never forms an ownership cycle.
    static Disposable Weak(std::weak_ptr<IDisposable> target);

    // Disposes the resource and lets go of it; harmless on an empty or already disposed handle.
    void Dispose();
    bool IsEmpty() const { return !_target; }
    const std::shared_ptr<IDisposable>& Target() const { return _target; }

    friend bool operator==(const Disposable& a, const Disposable& b) { return a._target == b._target; }

private:
    std::shared_ptr<IDisposable> _target;
};

}  // namespace Rx
