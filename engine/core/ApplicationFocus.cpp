/*
 * Keeps the focus flag, the pause flag and the pause listeners behind one mutex. A pause change is
 * passed to the listeners on the calling thread, while a focus change is just stored for readers
 * to poll.
 */
#include "engine/core/ApplicationFocus.h"

#include <algorithm>

namespace Engine {

ApplicationFocus& ApplicationFocus::Instance() {
    static ApplicationFocus instance;
    return instance;
}

bool ApplicationFocus::HasFocus() const {
    std::lock_guard lock(_mutex);
    return _focused;
}

bool ApplicationFocus::IsPaused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

void ApplicationFocus::SetFocus(bool focused) {
    std::lock_guard lock(_mutex);
    _focused = focused;
}

void ApplicationFocus::SetPaused(bool paused) {
    std::vector<std::pair<ListenerId, PauseListener>> listeners;
    {
        std::lock_guard lock(_mutex);
        if (_paused == paused)
            return;
        _paused = paused;
        // The copy fixes who hears of this change: a listener removed by an earlier one is still
        // called, and one added meanwhile waits for the next change.
        listeners = _listeners;
    }
    // Outside the lock: a listener may add or remove listeners.
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener(paused);
}

ApplicationFocus::ListenerId ApplicationFocus::AddPauseListener(PauseListener listener) {
    std::lock_guard lock(_mutex);
    const ListenerId id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void ApplicationFocus::RemovePauseListener(ListenerId id) {
    std::lock_guard lock(_mutex);
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ApplicationFocus::Reset() {
    std::lock_guard lock(_mutex);
    _focused = true;
    _paused = false;
    // _nextId keeps counting, so an id from before the reset cannot remove a later listener.
    _listeners.clear();
}

}  // namespace Engine
