#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::UI {

// A handle on one listener of an Event. It may outlive the event: disconnecting then does nothing.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<void> core, std::function<void(void*, std::uint64_t)> remove,
                    std::uint64_t id)
        : _core(std::move(core)), _remove(std::move(remove)), _id(id) {}

    void Disconnect() {
        if (auto core = _core.lock(); core && _remove)
            _remove(core.get(), _id);
        _core.reset();
    }
    bool Connected() const { return !_core.expired(); }

private:
    std::weak_ptr<void> _core;
    std::function<void(void*, std::uint64_t)> _remove;
    std::uint64_t _id = 0;
};

// The listeners of something that happens to a screen element (a click, a value change). Listeners
// run in the order added; one added while the event runs first runs the next time, one removed while
// it runs is not called any more. A listener that throws is logged and the others still run.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    // Copying a component copies the authored listeners, not the connection handles' identity.
    Event(const Event& other) : _core(std::make_shared<Core>(*other._core)) {}
    Event& operator=(const Event& other) {
        if (this != &other)
            *_core = *other._core;
        return *this;
    }

    EventConnection AddListener(Listener listener) {
        const std::uint64_t id = ++_core->nextId;
        _core->entries.push_back({id, std::move(listener), false});
        return EventConnection(std::weak_ptr<void>(std::static_pointer_cast<void>(_core)),
                               &Event::RemoveFromCore, id);
    }
    void RemoveAllListeners() {
        for (auto& entry : _core->entries)
            entry.removed = true;
        Compact(*_core);
    }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : _core->entries)
            count += entry.removed ? 0 : 1;
        return count;
    }

    void Invoke(Args... args) {
        // The core stays alive even if a listener destroys the component that owns this event.
        std::shared_ptr<Core> core = _core;
        ++core->depth;
        const std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (core->entries[i].removed)
                continue;
            Listener listener = core->entries[i].listener;  // the entry may move if a listener adds one
            try {
                listener(args...);
            } catch (const std::exception& error) {
                Log::ErrorFormat("Event listener failed: {0}", error.what());
            } catch (...) {
                Log::Error("Event listener failed");
            }
        }
        --core->depth;
        Compact(*core);
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
        bool removed;
    };
    struct Core {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        int depth = 0;
    };

    static void RemoveFromCore(void* raw, std::uint64_t id) {
        auto& core = *static_cast<Core*>(raw);
        for (auto& entry : core.entries)
            if (entry.id == id)
                entry.removed = true;
        Compact(core);
    }
    static void Compact(Core& core) {
        if (core.depth > 0)
            return;
        std::erase_if(core.entries, [](const Entry& entry) { return entry.removed; });
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine::UI
