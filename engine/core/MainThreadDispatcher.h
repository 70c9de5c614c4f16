#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// A queue of work for the main thread. Any thread may Post; the frame loop drains it at the
// start of each frame, in posting order. Work posted while draining runs next frame, so a
// callback that re-posts itself cannot starve the frame.
class MainThreadDispatcher {
public:
    using Work = std::function<void()>;

    // The process-wide dispatcher the frame loop drains.
    static MainThreadDispatcher& Instance();

    void Post(Work work);
    // Runs everything posted before the call. Returns how many items ran.
    int Drain();
    bool Empty() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Work> _pending;
    std::vector<Work> _running;
};

}  // namespace Engine
