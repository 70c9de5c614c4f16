/*
 * Implements handles that run an action or forward to a weakly held object. Each gives up its own
 * member before calling out, so disposing it again, even from inside that call, does nothing.
 */
#include "rx/Disposable.h"

#include <utility>

namespace Rx {
namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        // Moved out first so that an action which disposes this handle again finds nothing.
        if (auto action = std::exchange(_action, nullptr))
            action();
    }

private:
    std::function<void()> _action;
};

class WeakDisposable final : public IDisposable {
public:
    explicit WeakDisposable(std::weak_ptr<IDisposable> target) : _target(std::move(target)) {}
    void Dispose() override {
        // The locked pointer keeps the target alive until its Dispose returns.
        if (auto target = std::exchange(_target, {}).lock())
            target->Dispose();
    }

private:
    std::weak_ptr<IDisposable> _target;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

Disposable Disposable::Weak(std::weak_ptr<IDisposable> target) {
    return Disposable(std::make_shared<WeakDisposable>(std::move(target)));
}

void Disposable::Dispose() {
    // Empties this handle only; copies still hold the target, whose Dispose must tolerate another
    // call.
    if (auto target = std::move(_target))
        target->Dispose();
}

}  // namespace Rx
