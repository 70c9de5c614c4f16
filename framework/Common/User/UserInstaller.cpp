/*
 * Registers the user feature's streams and controllers in the dependency container. The settings,
 * login and progress bindings are made unconditionally, while UserUsedHints and the hint-click
 * chain depend on flags of the installer. For hints, the clicks of the assigned buttons are merged
 * into one observable and bound under an id, next to the by-button stream.
 * SimpleUserWantsToUseHint can be added on top to turn those clicks directly into hint requests.
 */
#include "framework/Common/User/UserInstaller.h"

#include "di/Container.h"
#include "framework/Common/Settings/LanguageSelectionStream.h"
#include "framework/Common/Settings/UserHasStopAdsStream.h"
#include "framework/Common/Settings/UserLanguageButtonsController.h"
#include "framework/Common/Settings/UserLanguageSelectedStream.h"
#include "framework/Common/Settings/UserSoundToggleController.h"
#include "framework/Common/Settings/UserUseSoundStream.h"
#include "framework/Common/Settings/UserUseVibrationStream.h"
#include "framework/Common/Settings/UserVibrationToggleController.h"
#include "framework/Common/Settings/UserWantsToContactController.h"
#include "framework/Common/Settings/UserWantsToRateController.h"
#include "framework/Common/Settings/UserWantsToSeeOurGamesController.h"
#include "framework/Common/Settings/UserWantsToShareController.h"
#include "framework/Common/User/SimpleUserWantsToUseHint.h"
#include "framework/Common/User/UserLoginController.h"
#include "framework/Common/User/UserProgressController.h"
#include "framework/Common/User/UserProgressStream.h"
#include "framework/Common/User/UserUsedHints.h"
#include "framework/Common/User/UserWantsToUseHintsByButtonStream.h"
#include "rx/operators/Combine.h"
#include "rx/operators/Creation.h"

#include <vector>

namespace Common::User {

void UserInstaller::InstallBindings(Di::Container& container) {
    container.BindInterfacesTo<UserLanguageSelectedStream, IUserLanguageSelectedStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesTo<LanguageSelectionStream, ILanguageSelectionStream>().AsSingle().NonLazy();
    container.BindInterfacesTo<UserUseSoundStream, IUserUseSoundStream>().AsSingle().NonLazy();
    container.BindInterfacesTo<UserUseVibrationStream, IUserUseVibrationStream>().AsSingle().NonLazy();
    // Both interfaces and the class itself are bound in one statement, so that AsSingle covers
    // them together.
    container
        .BindInterfacesAndSelfTo<UserHasStopAdsStream, IUserHasStopAdsStream, IUserBoughtStopAdsWrapper>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<UserLoginController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserLanguageButtonsController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserSoundToggleController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserVibrationToggleController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserWantsToRateController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserWantsToContactController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserWantsToShareController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UserWantsToSeeOurGamesController>().AsSingle().NonLazy();
    // IUserProgressStream is what the credit-reward progress bar takes in its Init.
    container.BindInterfacesAndSelfTo<UserProgressStream, IUserProgressStream, IUserProgressPushed>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<UserProgressController>().AsSingle().NonLazy();

    // With the flag off, this installer provides no IUserUsedHints, so a class that needs it
    // depends on another binding.
    if (bindUserUsedHint)
        container.BindInterfacesTo<UserUsedHints, IUserUsedHints>().AsSingle().NonLazy();

    // Either flag needs the merged clicks, so bindHintByClickSimple works without bindHintByClick
    // being set.
    if (bindHintByClick || bindHintByClickSimple) {
        // Empty button slots are skipped. When no button is left, Never is used because it neither
        // emits nor completes, whereas a merge of nothing would complete at once and end the
        // stream for its listeners.
        std::vector<::Rx::Observable<::Rx::Unit>> clicks;
        for (const auto& button : useHintButtons)
            if (button)
                clicks.push_back(button->OnClick());
        ::Rx::Observable<::Rx::Unit> merged =
            clicks.empty() ? ::Rx::Never<::Rx::Unit>() : ::Rx::Merge(std::move(clicks));
        // The id sets the clicks apart from other bindings of the same observable type, which says
        // nothing about where its events come from.
        container.Bind<::Rx::Observable<::Rx::Unit>>()
            .WithId(UserWantsToUseHintsByButton)
            .FromInstance(merged);
        // Not marked NonLazy, unlike the bindings above; SimpleUserWantsToUseHint asks for this
        // stream in its Init.
        container.BindInterfacesTo<UserWantsToUseHintsByButtonStream, IUserWantsToUseHintsByButtonStream>()
            .AsSingle();
        // With bindHintByClick alone, IUserWantsToUseHint is not bound here, so a click does not
        // by itself become a hint request.
        if (bindHintByClickSimple)
            container.BindInterfacesTo<SimpleUserWantsToUseHint, IUserWantsToUseHint>().AsSingle().NonLazy();
    }
}

}  // namespace Common::User
