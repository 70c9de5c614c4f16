#pragma once

#include "game/Flow/Views/IViewRequester.h"

namespace ViewManager {
class ViewManager;
}

// The level flow's view requests, served by the scene's view manager. The scene owns the
// manager and outlives the container that holds this.
class ViewRequester : public IViewRequester {
public:
    explicit ViewRequester(ViewManager::ViewManager& manager) : _manager(&manager) {}

    void AskShowView(int index, ViewManager::Action action) override;
    void SetRaycastEnabled(bool raycastEnabled) override;

private:
    ViewManager::ViewManager* _manager;
};
