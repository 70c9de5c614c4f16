/*
 * Registers the looks, the three streams and the controller as single instances in the scene's
 * container.
 */
#include "framework/DailyBonus/DailyBonusInstaller.h"

#include "di/Container.h"
#include "framework/DailyBonus/DailyBonusController.h"

namespace DailyBonus {

void DailyBonusInstaller::InstallBindings(Di::Container& container) {
    // A null configuration is replaced by a default one, so whoever injects it gets an object.
    container.Bind<DailyBonusVisualConfiguration>().FromInstance(
        _visualConfiguration ? _visualConfiguration : std::make_shared<DailyBonusVisualConfiguration>());
    // NonLazy matters because these must exist even if nothing asks for them.
    container.BindInterfacesAndSelfTo<DailyBonusAvailable, IDailyBonusAvailable>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<DailyBonusObtained, IDailyBonusObtained>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<DailyBonusTimeLeft, IDailyBonusTimeLeft>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<DailyBonusController>().AsSingle().NonLazy();
}

}  // namespace DailyBonus
