#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Settings/ISoundOutput.h"
#include "framework/Common/UI/IToggle.h"

#include <memory>

namespace Common::User {

// Binds the sound toggle to the stored setting and applies it: the toggle shows the stored
// state at start, and each change is stored and applied to the listener volume and the sound
// manager (those that are bound).
class UserSoundToggleController : public Common::Rx::BaseController {
public:
    static constexpr const char* Id = "ToggleSound";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(Di::Id<"ToggleSound", UI::IToggle> toggle, Di::Optional<IListenerVolume> listenerVolume,
              Di::Optional<ISoundAvailability> soundAvailability);
    void Apply(bool soundOn);

    std::shared_ptr<UI::IToggle> _toggle;
    std::shared_ptr<IListenerVolume> _listenerVolume;
    std::shared_ptr<ISoundAvailability> _soundAvailability;
};

}  // namespace Common::User
