#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Ads::Network {

// One event of the ad SDK: any number of handlers are added and removed, and the SDK raises it
// from whatever thread it likes. Handlers run on the raising thread, outside the lock, so a
// handler may remove itself.
template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler handler) {
        std::lock_guard lock(_mutex);
        const HandlerId id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }

    void Remove(HandlerId id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }

    std::size_t HandlerCount() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }

    void Raise(Args... args) const {
        std::vector<std::pair<HandlerId, Handler>> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    mutable std::mutex _mutex;
    HandlerId _nextId = 1;
    std::vector<std::pair<HandlerId, Handler>> _handlers;
};

}  // namespace Ads::Network
