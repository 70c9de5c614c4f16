#pragma once

#include "di/IInitializable.h"
#include "di/Id.h"
#include "framework/InGameNotification/IInGameNotificationShowingStream.h"
#include "framework/InGameNotification/InGameNotificationData.h"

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

namespace InGameNotification::View {

// The banner: a canvas over the screens whose sliding rectangle, anchored so that a vertical pivot
// of 0 keeps it out of view and 1 brings it in, holds the picture, the text and the check mark.
// The picture a banner without its own shows.
struct DefaultPicto {
    std::shared_ptr<const Engine::UI::Sprite> sprite;
};

class InGameNotificationPanel : public Di::IInitializable {
public:
    // The timeline of one banner, s from its start.
    static constexpr float SlideInAt = 0.5f;
    static constexpr float SlideOutAt = 3.5f;
    static constexpr float SlideDuration = 0.5f;
    static constexpr float HiddenAt = 5.0f;

    // Injection identifiers of the authored parts (InGameNotificationInstaller binds them).
    static constexpr const char* CanvasId = "InGameNotificationCanvas";
    static constexpr const char* PictoId = "InGameNotificationPicto";
    static constexpr const char* TextId = "InGameNotificationText";
    static constexpr const char* RootTransformId = "InGameNotificationRoot";
    static constexpr const char* DefaultPictoId = "InGameNotificationDefaultPicto";

    void Init(Di::Id<"InGameNotificationCanvas", Engine::UI::Canvas> canvas,
              Di::Id<"InGameNotificationPicto", Engine::UI::Image> picto,
              Di::Id<"InGameNotificationText", Engine::UI::Text> text,
              Di::Id<"InGameNotificationRoot", Engine::UI::RectTransform> rooTransform,
              Di::Id<"CheckedIcon", Engine::GameObject> checkedIcon,
              Di::OptionalId<"InGameNotificationDefaultPicto", DefaultPicto> defaultPicto,
              std::shared_ptr<IInternalInGameNotificationShowingStream> showingStream);

    void Initialize() override;
    // Fills the banner with `data` and plays its timeline once: shown at once, slides in, holds,
    // slides out, hidden after HiddenAt seconds (reported through the showing stream).
    void SetInfo(const InGameNotificationData& data);

private:
    std::shared_ptr<Engine::UI::Canvas> _canvas;
    std::shared_ptr<Engine::UI::Image> _picto;
    std::shared_ptr<Engine::UI::Text> _text;
    std::shared_ptr<Engine::UI::RectTransform> _rooTransform;
    std::shared_ptr<Engine::GameObject> _checkedIcon;
    std::shared_ptr<const Engine::UI::Sprite> _defaultPicto;
    std::shared_ptr<IInternalInGameNotificationShowingStream> _showingStream;
    // The picture's rectangle, whose width makes room for the picture at its scale.
    Engine::UI::RectTransform* _pictoLayout = nullptr;
};

}  // namespace InGameNotification::View
