#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Whether the application has input focus and whether it is paused (minimised, sent to the
// background). The window (or a script, headless) reports changes; features that must wait for
// focus read `HasFocus`, features that act on resume listen for pause changes. Starts focused and
// running. Main thread only, except the reads, which any thread may make.
class ApplicationFocus {
public:
    using PauseListener = std::function<void(bool paused)>;
    using ListenerId = std::uint64_t;

    // The process-wide state the window and scripts drive.
    static ApplicationFocus& Instance();

    bool HasFocus() const;
    bool IsPaused() const;

    void SetFocus(bool focused);
    // Tells every pause listener when the value changes.
    void SetPaused(bool paused);

    ListenerId AddPauseListener(PauseListener listener);
    void RemovePauseListener(ListenerId id);

    // Back to focused and running, no listener (tests).
    void Reset();

private:
    mutable std::mutex _mutex;
    bool _focused = true;
    bool _paused = false;
    ListenerId _nextId = 1;
    std::vector<std::pair<ListenerId, PauseListener>> _listeners;
};

}  // namespace Engine
