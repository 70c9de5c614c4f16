#pragma once

#include "rx/Disposable.h"
#include "rx/detail/SafeList.h"

#include <cstddef>
#include <memory>

namespace Rx {

// The two phases of a frame in which scheduled work runs.
enum class FramePhase { Update, LateUpdate };

// Work the frame scheduler runs once per frame, in its phase, until its handle is disposed.
class IFrameWork {
public:
    virtual ~IFrameWork() = default;
    virtual void RunFrame() = 0;
};

// Drives every timer, delay and per-frame stream from the frame loop: the loop calls
// RunUpdate() in its Update phase and RunLateUpdate() in its LateUpdate phase, after
// Engine::Time::BeginFrame. Tests do the same by hand.
//
// Work scheduled while a phase runs first runs in the next pass of that phase; work disposed
// while a phase runs does not run again. Running a pass does not allocate.
class FrameScheduler {
public:
    // The one process-wide scheduler.
    static FrameScheduler& Instance();

    FrameScheduler() = default;
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    void RunUpdate();
    void RunLateUpdate();

    Disposable Schedule(FramePhase phase, std::shared_ptr<IFrameWork> work);
    std::size_t PendingCount() const;
    // Drops every scheduled work without running it (tests call this in their set-up).
    void Reset();

private:
    Detail::SafeList<IFrameWork> _update;
    Detail::SafeList<IFrameWork> _lateUpdate;
};

}  // namespace Rx
