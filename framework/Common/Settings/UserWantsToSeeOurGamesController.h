/*
 * Links one button to one constant web address, with the URL opener injected so that the
 * controller does no platform work itself.
 */
#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "engine/platform/IUrlOpener.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IButton.h"

#include <memory>

namespace Common::User {

// The "more games" button opens the maker's page in the app store.
class UserWantsToSeeOurGamesController : public Common::Rx::BaseController {
public:
    static constexpr const char* ButtonId = "ButtonOtherApps";
    // A plus sign in the query stands for a space, so another developer name has to be encoded the
    // same way.
    static constexpr const char* uri = "https://play.google.com/store/apps/developer?id=Varnel+Games";

    // Needs Init to have run, since that supplies both the click stream and the opener.
    void Initialize() override;

private:
    friend class Di::Access;
    void Init(Di::Id<"ButtonOtherApps", UI::IButton> button, std::shared_ptr<ApplicationConfig> config,
              std::shared_ptr<Engine::IUrlOpener> urlOpener);

    ::Rx::Observable<::Rx::Unit> _clicks;
    std::shared_ptr<Engine::IUrlOpener> _urlOpener;
};

}  // namespace Common::User
