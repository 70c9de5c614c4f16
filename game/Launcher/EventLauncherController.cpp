#include "game/Launcher/EventLauncherController.h"

#include <algorithm>

std::unique_ptr<Engine::Component> EventLauncherController::Clone() const {
    // Listeners point into the original's scene; a clone is connected by its own scene.
    auto copy = std::make_unique<EventLauncherController>(*this);
    copy->_listeners.clear();
    return copy;
}

int EventLauncherController::AddListener(Listener listener) {
    const int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void EventLauncherController::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
}

void EventLauncherController::Invoke(const LaunchData& data) {
    if (_listeners.empty())
        return;
    // A listener may add or remove listeners while the event runs: call the ones present now.
    const std::vector<Entry> listeners = _listeners;
    for (const Entry& entry : listeners) {
        if (entry.listener)
            entry.listener(data);
    }
}
