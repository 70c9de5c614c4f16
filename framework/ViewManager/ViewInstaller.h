#pragma once

#include "di/Access.h"
#include "di/FixedString.h"
#include "di/Installer.h"
#include "framework/Common/Anim/AnimationData.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace ViewManager {

class ViewBehaviour;
class ViewManager;

// What is authored on a view for its wiring. The scene owns every object pointed at.
struct ViewInstallerSettings {
    std::vector<Engine::GameObject*> viewAccessButtons{};  // elements that open this view
    std::vector<Engine::GameObject*> backButtons{};        // buttons that go back from this view
    std::vector<Common::AnimationData> introAnimations{};  // played each time the view is entered
    std::vector<Common::AnimationData> idleAnimations{};   // looped after the intro until the view is left
    bool useSimpleAccess = false;                          // access clicks show this view
    bool useSimpleBack = false;            // back clicks return to the view this one came from
    bool useStackedBack = false;           // back clicks (and the back key) walk the history instead
    bool androidBackMakeBack = false;      // the back key goes back like the back buttons
    bool androidBackMakeGoToView = false;  // otherwise: the back key goes to androidBackGoToView
    ViewBehaviour* androidBackGoToView = nullptr;
};

// The wiring of one view, installed in the view's own sub-container of the scene's container
// (where ViewManagerInstaller ran): the view's behaviour, a fresh composite disposable, its
// entered and left streams, its click and back-key navigation as authored, its animations and
// its ViewController.
class ViewInstaller : public Di::Installer {
public:
    static constexpr Di::FixedString CurrentViewIndexId{"currentViewIndex"};
    static constexpr Di::FixedString AndroidBackViewIndexId{"AndroidBackViewIndexId"};
    static constexpr Di::FixedString Intro{"Intro"};
    static constexpr Di::FixedString Idle{"Idle"};

    ViewInstaller(ViewBehaviour& view, ViewInstallerSettings settings);

    void InstallBindings(Di::Container& container) override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ViewManager> viewManager);

    ViewBehaviour* _view;
    ViewInstallerSettings _settings;
    std::shared_ptr<ViewManager> _viewManager;
};

}  // namespace ViewManager
