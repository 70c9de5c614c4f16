#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IToggle.h"

#include <memory>

namespace Common {

// The settings toggle of the consent: each change is stored and told to the ad network; the
// toggle starts on the stored answer.
class GDPRToggleController : public Rx::BaseController {
public:
    static constexpr const char* Id = "ToggleGDPR";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(Di::Id<"ToggleGDPR", UI::IToggle> toggle, std::shared_ptr<Ads::Network::IAdNetwork> adNetwork);

    std::shared_ptr<UI::IToggle> _toggle;
    std::shared_ptr<Ads::Network::IAdNetwork> _adNetwork;
};

}  // namespace Common
