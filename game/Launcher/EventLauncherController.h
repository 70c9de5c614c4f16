#pragma once

#include "game/Launcher/BaseLauncherController.h"

#include <functional>
#include <memory>
#include <vector>

// The game's launcher: every record goes to the listeners that the scene connects (the ball's
// SetLaunchData).
class EventLauncherController : public BaseLauncherController {
public:
    using Listener = std::function<void(const LaunchData&)>;

    explicit EventLauncherController(const LauncherSettings& settings = {})
        : BaseLauncherController(settings) {}

    std::unique_ptr<Engine::Component> Clone() const override;

    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Raises the event with the record; nothing happens without listeners.
    void Invoke(const LaunchData& data) override;

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
};
