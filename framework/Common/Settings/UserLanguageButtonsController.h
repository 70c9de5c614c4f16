/*
 * Shows the user's language on a row of buttons by following a stream; it does not subscribe to
 * clicks, so it never changes the language itself.
 */
#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "framework/Common/UI/IButton.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Common::User {

// Keeps the current language's button non-interactable and the five others interactable.
class UserLanguageButtonsController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    friend class Di::Access;
    void Init(Di::Id<"ButtonEn", UI::IButton> enButton, Di::Id<"ButtonDe", UI::IButton> deButton,
              Di::Id<"ButtonFr", UI::IButton> frButton, Di::Id<"ButtonIt", UI::IButton> itButton,
              Di::Id<"ButtonSp", UI::IButton> spButton, Di::Id<"ButtonPt", UI::IButton> ptButton,
              std::shared_ptr<IUserLanguageSelectedStream> userLanguageSelectedStream);

    // The size must match the list that Init assigns: with fewer entries the rest would hold null
    // buttons, which the loop in Initialize would dereference.
    std::array<std::pair<std::shared_ptr<UI::IButton>, std::string>, 6> _buttons;
    ::Rx::Observable<std::string> _language;
};

}  // namespace Common::User
