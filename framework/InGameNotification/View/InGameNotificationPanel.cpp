/*
 * Shows one banner at a time on an authored canvas. Init receives the parts, Initialize puts them
 * in the hidden state and must run after it, and each SetInfo then fills the parts and starts a
 * fresh timeline. The timeline's callbacks switch the canvas and report the state through the
 * showing stream.
 */
#include "framework/InGameNotification/View/InGameNotificationPanel.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace InGameNotification::View {

void InGameNotificationPanel::Init(
    Di::Id<"InGameNotificationCanvas", Engine::UI::Canvas> canvas,
    Di::Id<"InGameNotificationPicto", Engine::UI::Image> picto,
    Di::Id<"InGameNotificationText", Engine::UI::Text> text,
    Di::Id<"InGameNotificationRoot", Engine::UI::RectTransform> rooTransform,
    Di::Id<"CheckedIcon", Engine::GameObject> checkedIcon,
    Di::OptionalId<"InGameNotificationDefaultPicto", DefaultPicto> defaultPicto,
    std::shared_ptr<IInternalInGameNotificationShowingStream> showingStream) {
    _canvas = canvas.Get();
    _picto = picto.Get();
    _text = text.Get();
    _rooTransform = rooTransform.Get();
    _checkedIcon = checkedIcon.Get();
    // The binding is optional: without it _defaultPicto stays null, and a banner that brings no
    // picture shows text only.
    if (defaultPicto)
        _defaultPicto = defaultPicto->sprite;
    _showingStream = std::move(showingStream);
}

void InGameNotificationPanel::Initialize() {
    // Only the vertical pivot moves to the out-of-view position; the authored horizontal one is
    // kept, as the slides in SetInfo also do.
    _rooTransform->SetPivot({_rooTransform->Pivot().x, 0.0f});
    _canvas->SetEnabled(false);
    _pictoLayout = _picto->GameObject().GetComponent<Engine::UI::RectTransform>();
}

void InGameNotificationPanel::SetInfo(const InGameNotificationData& data) {
    _text->SetText(data.Text);
    _text->SetEnabled(!data.Text.empty());

    std::shared_ptr<const Engine::UI::Sprite> picture = data.Picto ? data.Picto : _defaultPicto;
    _picto->SetSprite(picture);
    _picto->SetEnabled(picture != nullptr);
    _text->SetAlignment(
        picture ? Engine::UI::HorizontalAlignment::Left : Engine::UI::HorizontalAlignment::Justified,
        Engine::UI::VerticalAlignment::Middle);

    // Has to follow SetSprite, since the native size comes from the sprite now set.
    _picto->SetNativeSize();
    _picto->GameObject().Transform().SetLocalScale(data.PictoScale);
    if (picture && _pictoLayout != nullptr) {
        const glm::vec2 size = _pictoLayout->SizeDelta();
        // The layout width follows the scaled picture: a sprite 64 wide at scale 1.5 gets 96. The
        // height stays as it was.
        _pictoLayout->SetSizeDelta({picture->rect.width * data.PictoScale.x, size.y});
    }
    _checkedIcon->SetActive(data.ShowCheckedIcon);

    Engine::GameObject& owner = _rooTransform->GameObject();
    Engine::UI::RectTransform& rect = *_rooTransform;
    // The callbacks capture these shared pointers instead of the panel, so they keep what they use
    // alive by themselves.
    auto showing = _showingStream;
    auto canvas = _canvas;
    // A banner may arrive while the last one still plays. Its timeline is dropped first, or its
    // hide callback would switch the canvas off in the middle of the new banner.
    Engine::Tweens::KillAll(owner);
    Engine::Tweens::Sequence(owner)
        .InsertCallback(0.0f,
                        [canvas, showing] {
                            canvas->SetEnabled(true);
                            showing->Showing(true);
                        })
        .Insert(SlideInAt, Engine::Tweens::Pivot(rect, {rect.Pivot().x, 1.0f}, SlideDuration))
        .Insert(SlideOutAt, Engine::Tweens::Pivot(rect, {rect.Pivot().x, 0.0f}, SlideDuration))
        .InsertCallback(HiddenAt, [canvas, showing] {
            // The slide out runs from 3.5 to 4.0 s, so the rectangle has been out of view for a
            // second when the canvas goes off at 5.0 s.
            canvas->SetEnabled(false);
            showing->Showing(false);
        });
}

}  // namespace InGameNotification::View
