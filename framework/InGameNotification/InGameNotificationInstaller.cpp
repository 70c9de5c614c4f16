#include "framework/InGameNotification/InGameNotificationInstaller.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/InGameNotification/InGameNotificationController.h"
#include "framework/InGameNotification/InGameNotificationShowingStream.h"
#include "framework/InGameNotification/InGameNotificationStream.h"
#include "framework/InGameNotification/View/InGameNotificationPanel.h"

namespace InGameNotification {
namespace {

// A scene object handed to the container without ownership.
template <typename T>
std::shared_ptr<T> Borrowed(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

}  // namespace

void InGameNotificationInstaller::InstallBindings(Di::Container& container) {
    using Panel = View::InGameNotificationPanel;
    container.Bind<Engine::UI::Image>().WithId(Panel::PictoId).FromInstance(Borrowed(_authored.picto));
    container.Bind<Engine::UI::Text>().WithId(Panel::TextId).FromInstance(Borrowed(_authored.text));
    container.Bind<Engine::UI::RectTransform>()
        .WithId(Panel::RootTransformId)
        .FromInstance(Borrowed(_authored.rooTransform));
    container.Bind<Engine::UI::Canvas>().WithId(Panel::CanvasId).FromInstance(Borrowed(_authored.canvas));
    if (_authored.defaultPicto)
        container.Bind<View::DefaultPicto>()
            .WithId(Panel::DefaultPictoId)
            .FromInstance(std::make_shared<View::DefaultPicto>(View::DefaultPicto{_authored.defaultPicto}));
    container.Bind<Engine::GameObject>().WithId(CheckedIcon).FromInstance(Borrowed(_authored.checkedIcon));
    container
        .BindInterfacesAndSelfTo<InGameNotificationShowingStream, IInGameNotificationShowingStream,
                                 IInternalInGameNotificationShowingStream>()
        .AsSingle()
        .NonLazy();
    container.Bind<Panel>().AsSingle().NonLazy();
    container.Bind<InGameNotificationController>().AsSingle().NonLazy();
}

void InGameNotificationSceneInstaller::InstallBindings(Di::Container& container) {
    container.BindInterfacesAndSelfTo<InGameNotificationStream, IInGameNotificationStream>()
        .AsSingle()
        .NonLazy();
}

}  // namespace InGameNotification
