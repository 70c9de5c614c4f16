#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IToggle.h"

#include <memory>

namespace Common::User {

// Binds the vibration toggle to the stored setting, which keeps only the difference from the
// platform default (stored = enabled XOR default), so that a clean install follows the default.
class UserVibrationToggleController : public Common::Rx::BaseController {
public:
    static constexpr const char* Id = "ToggleVibration";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(Di::Id<"ToggleVibration", UI::IToggle> toggle,
              std::shared_ptr<ApplicationConfig> applicationConfig);

    std::shared_ptr<UI::IToggle> _toggle;
    std::shared_ptr<ApplicationConfig> _applicationConfig;
};

}  // namespace Common::User
