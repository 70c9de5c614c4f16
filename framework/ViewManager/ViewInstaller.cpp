/*
 * Binds what one view needs into its container, choosing the streams by the authored settings.
 * Init has to run before InstallBindings, which asks the ViewManager for view ids. The behaviour,
 * disposable, entry and exit streams, view id and ViewController are bound in every case. Click
 * streams, back streams and animation lists are bound only when the settings call for them, and
 * ViewController takes its streams and lists of that kind as optional dependencies.
 */
#include "framework/ViewManager/ViewInstaller.h"

#include "di/Container.h"
#include "framework/ViewManager/CurrentViewAccessStream.h"
#include "framework/ViewManager/CurrentViewExitStream.h"
#include "framework/ViewManager/SimpleAndroidViewBackStream.h"
#include "framework/ViewManager/SimpleAndroidViewGoToViewStream.h"
#include "framework/ViewManager/SimpleViewAccessedStream.h"
#include "framework/ViewManager/SimpleViewBackStream.h"
#include "framework/ViewManager/StackedAndroidViewBackStream.h"
#include "framework/ViewManager/StackedViewBackStream.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "framework/ViewManager/ViewByClickStream.h"
#include "framework/ViewManager/ViewController.h"
#include "framework/ViewManager/ViewManager.h"
#include "rx/CompositeDisposable.h"

namespace ViewManager {

ViewInstaller::ViewInstaller(ViewBehaviour& view, ViewInstallerSettings settings)
    : _view(&view), _settings(std::move(settings)) {}

void ViewInstaller::Init(std::shared_ptr<ViewManager> viewManager) {
    _viewManager = std::move(viewManager);
}

void ViewInstaller::InstallBindings(Di::Container& container) {
    // The scene owns the behaviour; the container only points at it.
    container.Bind<ViewBehaviour>()
        .FromInstance(std::shared_ptr<ViewBehaviour>(std::shared_ptr<void>(), _view))
        .Inject();
    container.Bind<::Rx::CompositeDisposable>().AsSingle();
    container.BindInterfacesTo<CurrentViewAccessStream, ICurrentViewAccessStream>().AsSingle();
    container.BindInterfacesTo<CurrentViewExitStream, ICurrentViewExitStream>().AsSingle();
    // The id is read once, at installation, so the manager's view list has to hold this behaviour
    // by then; otherwise -1 is bound.
    container.Bind<int>().WithId(CurrentViewIndexId).FromInstance(_viewManager->GetViewIndex(_view));

    if (!_settings.viewAccessButtons.empty()) {
        // The factory captures a copy of the button list, so it does not depend on this installer
        // still existing when the container calls it.
        container.BindInterfacesTo<ViewByClickStream, IViewAccessByClickStream>().FromMethod(
            [elements = _settings.viewAccessButtons](Di::Container&) {
                return std::make_shared<ViewByClickStream>(elements);
            });
        // Without this flag the access clicks are bound, but this method binds no
        // IViewAccessedStream.
        if (_settings.useSimpleAccess)
            container.BindInterfacesTo<SimpleViewAccessedStream, IViewAccessedStream>().AsSingle();
    }

    if (!_settings.backButtons.empty()) {
        container.BindInterfacesTo<ViewByClickStream, IViewBackByClickStream>().FromMethod(
            [elements = _settings.backButtons](Di::Container&) {
                return std::make_shared<ViewByClickStream>(elements);
            });
        // Stacked wins when both flags are set; with neither, the back clicks are bound but no
        // IViewBackStream is.
        if (_settings.useStackedBack) {
            container.BindInterfacesTo<StackedViewBackStream, IViewBackStream>().AsSingle();
        } else if (_settings.useSimpleBack) {
            container.BindInterfacesTo<SimpleViewBackStream, IViewBackStream>().AsSingle();
        }
    }

    // The desktop's Escape key is the device back key, so this part always applies here.
    if (_settings.androidBackMakeBack) {
        // useSimpleBack is not consulted here: the back key gets the simple stream whenever
        // stacked is off, even in a view without back buttons.
        if (_settings.useStackedBack) {
            container
                .BindInterfacesTo<Android::StackedAndroidViewBackStream, Android::IViewNativeBackStream>()
                .AsSingle();
        } else {
            container.BindInterfacesTo<Android::SimpleAndroidViewBackStream, Android::IViewNativeBackStream>()
                .AsSingle();
        }
    } else if (_settings.androidBackMakeGoToView) {
        // The id tag keeps this int apart from the view's own index bound above. A null
        // androidBackGoToView gives -1.
        container.Bind<int>()
            .WithId(AndroidBackViewIndexId)
            .FromInstance(_viewManager->GetViewIndex(_settings.androidBackGoToView));
        container.BindInterfacesTo<Android::SimpleAndroidViewGoToViewStream, Android::IViewNativeBackStream>()
            .AsSingle();
    }

    // An empty list stays unbound, so ViewController sees an absent optional rather than an empty
    // list.
    if (!_settings.introAnimations.empty())
        container.Bind<ViewController::AnimationList>().WithId(Intro).FromInstance(_settings.introAnimations);
    if (!_settings.idleAnimations.empty())
        container.Bind<ViewController::AnimationList>().WithId(Idle).FromInstance(_settings.idleAnimations);

    container.BindInterfacesAndSelfTo<ViewController>().AsSingle().NonLazy();
}

}  // namespace ViewManager
