#pragma once

#include "di/Access.h"
#include "engine/ui/Selectable.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/User/IHintAvailableStream.h"
#include "framework/Common/User/IHintConfigStream.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <cstdint>
#include <memory>

namespace Common::User {

// Whether the use-hint button can be used: the balance covers the cost (equal is enough) and a
// hint is available. `method` says how that shows on the button.
class UseHintButtonBehaviour : public Common::Rx::ComponentObservableBehaviour<bool, Engine::UI::Selectable> {
public:
    enum class Method : std::int32_t { Interactable = 0, Enable = 1, Active = 2 };

    explicit UseHintButtonBehaviour(Method method = Method::Interactable) : _method(method) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IHintConfigStream> hintConfigStream,
              std::shared_ptr<IUserLoggedStream> userLoggedStream,
              std::shared_ptr<IHintAvailableStream> hintAvailableStream);
    void Apply(bool usable);

    Method _method;
};

}  // namespace Common::User
