#pragma once

#include "di/Installer.h"

#include <memory>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Canvas;
class Image;
class RectTransform;
struct Sprite;
class Text;
}  // namespace Engine::UI

namespace InGameNotification {

// The banner's view and its pacing: the authored parts of the panel (scene objects the scene
// outlives the container with), then the showing stream, the panel and the controller.
class InGameNotificationInstaller : public Di::Installer {
public:
    static constexpr const char* CheckedIcon = "CheckedIcon";

    struct Authored {
        Engine::UI::Image* picto = nullptr;
        Engine::UI::Text* text = nullptr;
        Engine::UI::RectTransform* rooTransform = nullptr;  // the sliding rectangle
        Engine::UI::Canvas* canvas = nullptr;
        std::shared_ptr<const Engine::UI::Sprite> defaultPicto;  // none: a banner without picture
        Engine::GameObject* checkedIcon = nullptr;
    };

    explicit InGameNotificationInstaller(Authored authored) : _authored(std::move(authored)) {}
    void InstallBindings(Di::Container& container) override;

private:
    Authored _authored;
};

// The stream the scene's components post banners to.
class InGameNotificationSceneInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace InGameNotification
