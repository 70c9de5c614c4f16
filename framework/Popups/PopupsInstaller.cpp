/*
 * Wires the popup pipeline into a container. A ready space makes the present stream take an entry
 * out of the waiting queue, the presenting stream then puts it on screen, and the controller's
 * subscriptions keep that chain active. The scene's authored records are bound as instances beside
 * them.
 */
#include "framework/Popups/PopupsInstaller.h"

#include "di/Container.h"
#include "framework/Popups/PopupWaitingQueueStream.h"
#include "framework/Popups/PopupsController.h"
#include "framework/Popups/PresentPopupStream.h"
#include "framework/Popups/PresentingPopupStream.h"
#include "framework/Popups/SimpleViewBasedPopupSpaceReadyStream.h"
#include "framework/ViewManager/ViewBehaviour.h"

namespace Popups {

void PopupsInstaller::InstallBindings(Di::Container& container) {
    container.Bind<IPopupWaitingQueueStream>().To<PopupWaitingQueueStream>().AsSingle().NonLazy();
    container.Bind<IPresentPopupStream>().To<PresentPopupStream>().AsSingle().NonLazy();
    container.Bind<IPresentingPopupStream>().To<PresentingPopupStream>().AsSingle().NonLazy();
    // The view belongs to the scene, which outlives the container.
    container.Bind<ViewManager::ViewBehaviour>()
        .WithId(PopupBehaviourKey)
        .FromInstance(std::shared_ptr<ViewManager::ViewBehaviour>(std::shared_ptr<void>(),
                                                                  _authored.popupViewBehaviour));
    container.Bind<PopupData>().WithId(DailyBonusPopupDataId).FromInstance(_authored.dailyBonusPopupData);
    container.Bind<SpacesList>().FromInstance(_authored.spaces);
    // Without this binding the optional space-ready dependency stays empty unless another
    // installer supplies it, and PresentPopupStream then emits only what ShowNow is given.
    if (_authored.useViewAccessSpaceReady) {
        container.Bind<ViewAccessList>().FromInstance(_authored.viewAccesses);
        container.Bind<IPopupSpaceReady>().To<SimpleViewBasedPopupSpaceReadyStream>().AsSingle().NonLazy();
    }
    container.BindInterfacesAndSelfTo<PopupsController>().AsSingle().NonLazy();
}

}  // namespace Popups
