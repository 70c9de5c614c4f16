#pragma once

#include "di/Installer.h"

#include <memory>

namespace Android {
class BackKeySource;
}  // namespace Android

namespace ViewManager {

class ViewManager;

// The scene's view wiring: the view-change stream and its history (kept by its controller), the
// back key's acceptance
// and presses, and the scene's ViewManager (injected here).
//
// Needs from its contexts: the scene's Rx::CompositeDisposable. The back key comes from the
// BackKeySource handed in (the one the app feeds from the window), or from one made here.
// The scene must outlive the container: the manager is bound without being owned.
class ViewManagerInstaller : public Di::Installer {
public:
    explicit ViewManagerInstaller(ViewManager& viewManager,
                                  std::shared_ptr<Android::BackKeySource> backKeySource = {});

    void InstallBindings(Di::Container& container) override;

private:
    ViewManager* _viewManager;
    std::shared_ptr<Android::BackKeySource> _backKeySource;
};

}  // namespace ViewManager
