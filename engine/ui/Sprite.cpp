/*
 * Divides a sprite's pixel rectangle by its texture's size; without a usable texture it covers the
 * whole 0..1 square.
 */
#include "engine/ui/Sprite.h"

namespace Engine::UI {

Rect Sprite::UvRect() const {
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Engine::UI
