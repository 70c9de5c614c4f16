/*
 * Carries callables from posting threads to the draining one: posts append under the lock, and a
 * drain takes the whole batch under the lock but runs it without holding it.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Log.h"

#include <exception>

namespace Engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher instance;
    return instance;
}

void MainThreadDispatcher::Post(Work work) {
    if (!work)
        return;
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(work));
}

int MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(_mutex);
        // The previous drain left _running cleared, so the swap empties _pending without copying,
        // and a callback may Post during the loop without deadlocking.
        _running.swap(_pending);
    }
    int ran = 0;
    for (auto& work : _running) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::ErrorFormat("main-thread work failed: {0}", e.what());
        } catch (...) {
            Log::Error("main-thread work failed");
        }
        ++ran;
    }
    _running.clear();
    return ran;
}

bool MainThreadDispatcher::Empty() const {
    std::lock_guard lock(_mutex);
    return _pending.empty();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(_mutex);
    _pending.clear();
}

}  // namespace Engine
