#pragma once

#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"

namespace Testing {

// The app's frame loop around a composed game, on a fixed 60 Hz clock: the frame scheduler's
// update and late update run after the scene's, as in the app, and with `tickAdNetwork` the game's
// ad network delivers its due events before each frame's dispatch. The scene leaves the loop when
// this goes, so the game may outlive it.
class GameLoop {
public:
    enum class AdNetwork { Untouched, Ticked };

    explicit GameLoop(VarnelGame& game, AdNetwork ads = AdNetwork::Untouched) : _game(game) {
        _loop.AddScene(_game.Scene());
        if (ads == AdNetwork::Ticked)
            _loop.AddHook(Engine::FramePhase::Dispatch,
                          [this] { _game.AdNetwork()->Tick(Engine::Time::RealtimeSinceStartup()); });
        _loop.AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
        _loop.AddHook(Engine::FramePhase::LateUpdate, [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });
    }
    ~GameLoop() { _loop.RemoveScene(_game.Scene()); }
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    void RunFrames(int count) { _loop.RunFrames(count); }

private:
    VarnelGame& _game;
    Engine::FixedStepFrameClock _clock{1.0 / 60.0};
    Engine::FrameLoop _loop{_clock};
};

}  // namespace Testing
