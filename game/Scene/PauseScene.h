#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "rx/CompositeDisposable.h"

// The pause of the board: the pause screen stops the game's time (physics, timers, the board's
// clips), and so do the settings opened from it; the board, home or any other screen runs it
// again. The stream says whether the game is paused, starting unpaused.
class PauseScene : public Common::Rx::SimpleStream<bool> {
public:
    using Common::Rx::SimpleStream<bool>::Subscribe;

    ~PauseScene() override;

    // Whether the game is paused once the view of id `viewIn` shows, given whether it was.
    static bool PausedAfter(bool paused, int viewIn);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream);

    Rx::CompositeDisposable _timeScale;
};
