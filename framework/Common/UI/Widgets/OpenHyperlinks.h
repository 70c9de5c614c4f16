#pragma once

#include "di/Optional.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>

namespace Di {
class Access;
}

namespace Engine {
class Camera;
class IUrlOpener;
}  // namespace Engine

namespace Common::UI {

// Opens the links of the text on its object when the text is clicked: the link under the pointer,
// or always the first one. The address is the link's id, handed to the platform's open-address
// service (which refuses anything but web and mail addresses).
class OpenHyperlinks : public Engine::ComponentT<OpenHyperlinks>, public Engine::UI::IPointerClickHandler {
public:
    OpenHyperlinks() = default;
    OpenHyperlinks(Engine::Camera* camera, bool alwaysTargetFirstLink)
        : _camera(camera), _alwaysTargetFirstLink(alwaysTargetFirstLink) {}

    void SetUrlOpener(std::shared_ptr<Engine::IUrlOpener> opener) { _opener = std::move(opener); }
    bool AlwaysTargetFirstLink() const { return _alwaysTargetFirstLink; }
    void SetAlwaysTargetFirstLink(bool value) { _alwaysTargetFirstLink = value; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    friend class Di::Access;
    void Init(Di::Optional<Engine::IUrlOpener> opener) { _opener = opener.Get(); }

    Engine::Camera* _camera = nullptr;  // the text's canvas camera, if any
    bool _alwaysTargetFirstLink = false;
    std::shared_ptr<Engine::IUrlOpener> _opener;
};

}  // namespace Common::UI
