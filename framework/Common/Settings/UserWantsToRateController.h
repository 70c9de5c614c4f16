/*
 * Treats any number of buttons, even none, as one source of clicks that leads to one address.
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

// Every rate button (all bound together under "ButtonRateMe") opens the game's store page.
class UserWantsToRateController : public Common::Rx::BaseController {
public:
    // Same text as the id in the type of Init's first parameter; the two have to be changed
    // together.
    static constexpr const char* ButtonId = "ButtonRateMe";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(Di::Id<"ButtonRateMe", UI::ButtonList> buttons, std::shared_ptr<ApplicationConfig> config,
              std::shared_ptr<Engine::IUrlOpener> urlOpener);

    ::Rx::Observable<::Rx::Unit> _clicks;
    // Filled in Init, so a click needs only this string and the config is not kept.
    std::string _ratingUri;
    std::shared_ptr<Engine::IUrlOpener> _urlOpener;
};

}  // namespace Common::User
