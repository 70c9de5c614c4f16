#include "game/Scene/PauseScene.h"

#include "engine/core/Time.h"
#include "framework/ViewManager/ViewConstants.h"
#include "rx/Observable.h"

#include <memory>

PauseScene::~PauseScene() {
    _timeScale.Dispose();
    // The scene goes: the next one starts with time running.
    Engine::Time::SetTimeScale(1.0f);
}

bool PauseScene::PausedAfter(bool paused, int viewIn) {
    using V = ViewManager::ViewConstants;
    if (viewIn == V::Pause)
        return true;
    // The settings and the simulated video over the paused board leave it paused.
    return paused && (viewIn == V::Settings || viewIn == V::Rewarded);
}

void PauseScene::Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream) {
    auto paused = std::make_shared<bool>(false);
    auto stream = ::Rx::AsObservable(viewChangedStream)
                      .Select([paused](const ViewManager::ViewChangeData& change) {
                          *paused = PausedAfter(*paused, change.viewIn);
                          return *paused;
                      })
                      .StartWith(false)
                      .DistinctUntilChanged();
    SetObservable(stream);
    _timeScale.Add(
        stream.Subscribe([](bool isPaused) { Engine::Time::SetTimeScale(isPaused ? 0.0f : 1.0f); }));
}
