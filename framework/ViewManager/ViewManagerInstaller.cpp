/*
 * Binds the scene-wide services of view switching. A switch goes from ViewManager through
 * IVIewStreamWrapper into ViewChangedStream; ViewHistoryController listens to that stream as
 * IViewChangedStream and records into ViewHistoryStream. The back key has its own bindings: a key
 * source, a stream of presses and a stream that ViewManager uses to turn the key on or off.
 */
#include "framework/ViewManager/ViewManagerInstaller.h"

#include "di/Container.h"
#include "framework/Android/BackKeySource.h"
#include "framework/Android/NativeBackClickEnableStream.h"
#include "framework/Android/OnNativeBackClickedAsObservable.h"
#include "framework/ViewManager/ViewChangedStream.h"
#include "framework/ViewManager/ViewHistoryController.h"
#include "framework/ViewManager/ViewHistoryStream.h"
#include "framework/ViewManager/ViewManager.h"

namespace ViewManager {

ViewManagerInstaller::ViewManagerInstaller(ViewManager& viewManager,
                                           std::shared_ptr<Android::BackKeySource> backKeySource)
    : _viewManager(&viewManager), _backKeySource(std::move(backKeySource)) {}

void ViewManagerInstaller::InstallBindings(Di::Container& container) {
    container.BindInterfacesAndSelfTo<ViewChangedStream, IViewChangedStream, IVIewStreamWrapper>()
        .AsSingle()
        .NonLazy();
    // Both interfaces have to lead to one object: the controller writes through
    // IViewHistoryWrapper what readers get through IViewHistoryStream.
    container.BindInterfacesAndSelfTo<ViewHistoryStream, IViewHistoryStream, IViewHistoryWrapper>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<ViewHistoryController>().AsSingle().NonLazy();
    container.BindInterfacesTo<Android::NativeBackClickEnableStream, Android::INativeBackClickEnableStream>()
        .AsSingle()
        .NonLazy();
    // A source handed in is shared with whoever feeds it, so its presses arrive here; otherwise
    // the container makes its own.
    if (_backKeySource) {
        container.Bind<Android::BackKeySource>().FromInstance(_backKeySource);
    } else {
        container.Bind<Android::BackKeySource>().AsSingle();
    }
    container
        .BindInterfacesTo<Android::OnNativeBackClickedAsObservable,
                          Android::IOnNativeBackClickedAsObservable>()
        .AsSingle();
    // The scene owns the component; the container only points at it.
    container.BindInterfacesAndSelfTo<ViewManager, Common::IRaycastBlocker>()
        .FromInstance(std::shared_ptr<ViewManager>(std::shared_ptr<void>(), _viewManager))
        .Inject();
}

}  // namespace ViewManager
