/*
 * Binds a copy of the scene's theme list, so `collections` must be filled before InstallBindings
 * runs: themes added later do not reach the container.
 */
#include "framework/Theme/ThemeInstaller.h"

#include "di/Container.h"
#include "framework/Theme/UniqueThemeStream.h"
#include "rx/CompositeDisposable.h"

namespace Theme {

void ThemeInstaller::InstallBindings(Di::Container& container) {
    container.Bind<ThemeList>().FromInstance(std::make_shared<ThemeList>(collections));
    container.Bind<::Rx::CompositeDisposable>().AsSingle();
    if (useSimpleTheme)
        container.BindInterfacesAndSelfTo<UniqueThemeStream, IThemeChangedStream>().AsSingle().NonLazy();
}

}  // namespace Theme
