#pragma once

namespace Engine::UI {
class Image;
}

namespace Common::UI {

class UIExtension {
public:
    UIExtension() = delete;

    // Puts the image's pivot where its sprite's pivot is: the sprite's pivot (pixels) divided by
    // the image's size, per axis. Nothing without a sprite or with an empty rectangle.
    static void SetNativeSpritePivot(Engine::UI::Image& image);
};

}  // namespace Common::UI
