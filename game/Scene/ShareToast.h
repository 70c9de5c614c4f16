#pragma once

#include "engine/platform/IShareSheet.h"
#include "rx/SerialDisposable.h"

#include <memory>

namespace Engine {
class GameObject;
}

// A share sheet that, once the text is shared, shows a short notice on screen (the toast object)
// for ShownSeconds; a second share restarts the notice. The toast starts hidden.
class ToastShareSheet final : public Engine::IShareSheet {
public:
    static constexpr double ShownSeconds = 2.0;

    ToastShareSheet(std::shared_ptr<Engine::IShareSheet> inner, Engine::GameObject& toast);
    ~ToastShareSheet() override;

    bool ShareText(std::string_view text) override;

private:
    std::shared_ptr<Engine::IShareSheet> _inner;
    Engine::GameObject& _toast;
    Rx::SerialDisposable _hide;
};
