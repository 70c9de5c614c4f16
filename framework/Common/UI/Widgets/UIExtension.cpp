/*
 * Converts a sprite's pixel pivot to a fraction of the image's rectangle: (32, 64) in a 64 by 128
 * rectangle becomes (0.5, 0.5).
 */
#include "framework/Common/UI/Widgets/UIExtension.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Common::UI {

void UIExtension::SetNativeSpritePivot(Engine::UI::Image& image) {
    Engine::UI::RectTransform* rect = image.GetRectTransform();
    if (rect == nullptr || !image.Sprite())
        return;
    const glm::vec2 size = rect->Size();
    if (size.x == 0.0f || size.y == 0.0f)
        return;
    rect->SetPivot(image.Sprite()->pivot / size);
}

}  // namespace Common::UI
