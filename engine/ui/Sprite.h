#pragma once

#include "engine/render/Rect.h"
#include "engine/ui/UiTexture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine::UI {

// A picture cut out of a texture. Sizes are in the texture's pixels.
struct Sprite {
    std::string name;
    std::shared_ptr<const UiTexture> texture;  // never null for a loaded sprite
    Rect rect;                                 // where it lies in the texture, pixels
    glm::vec2 pivot{0.0f, 0.0f};               // pixels from the sprite's lower-left corner
    glm::vec4 border{0.0f};                    // nine-slice borders, pixels: left, bottom, right, top
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit (100: one pixel per canvas unit)

    bool HasBorder() const {
        return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
    }
    // The sprite's rectangle in texture coordinates (0..1).
    Rect UvRect() const;
};

}  // namespace Engine::UI
