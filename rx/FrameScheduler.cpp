/*
 * Keeps a separate work list for each frame phase; a pass calls RunFrame on the nodes of its own
 * list, and Schedule wraps what the list returns as the handle.
 */
#include "rx/FrameScheduler.h"

namespace Rx {
namespace {

void Run(Detail::SafeList<IFrameWork>& list) {
    list.ForEach([](Detail::SafeList<IFrameWork>::Node& node) { node.Get().RunFrame(); });
}

}  // namespace

FrameScheduler& FrameScheduler::Instance() {
    // Constructed on first use, so callers need no set-up order.
    static FrameScheduler instance;
    return instance;
}

void FrameScheduler::RunUpdate() {
    Run(_update);
}
void FrameScheduler::RunLateUpdate() {
    Run(_lateUpdate);
}

Disposable FrameScheduler::Schedule(FramePhase phase, std::shared_ptr<IFrameWork> work) {
    auto& list = phase == FramePhase::Update ? _update : _lateUpdate;
    return Disposable(list.Add(std::move(work)));
}

std::size_t FrameScheduler::PendingCount() const {
    return _update.ActiveCount() + _lateUpdate.ActiveCount();
}

void FrameScheduler::Reset() {
    _update.Clear();
    _lateUpdate.Clear();
}

}  // namespace Rx
