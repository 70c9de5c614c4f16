#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "engine/platform/IShareSheet.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IButton.h"

#include <memory>
#include <string>

namespace Common::User {

// The share button hands the localised share text, carrying the share link, to the share sheet.
class UserWantsToShareController : public Common::Rx::BaseController {
public:
    static constexpr const char* ButtonId = "ButtonShare";
    static constexpr const char* ShareTextTerm = "Settings/ShareText";

    void Initialize() override;
    // The text a click shares, in the current language.
    static std::string ShareText(const ApplicationConfig& config);

private:
    friend class Di::Access;
    void Init(Di::Id<"ButtonShare", UI::IButton> button, std::shared_ptr<ApplicationConfig> config,
              std::shared_ptr<Engine::IShareSheet> shareSheet);

    ::Rx::Observable<::Rx::Unit> _clicks;
    std::shared_ptr<ApplicationConfig> _config;
    std::shared_ptr<Engine::IShareSheet> _shareSheet;
};

}  // namespace Common::User
