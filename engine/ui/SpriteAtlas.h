#pragma once

#include "engine/core/Result.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

// A texture and the sprites cut out of it, authored as JSON next to the image:
//
//   {"image": "icons.png", "width": 256, "height": 256, "pixelsPerUnit": 100,
//    "sprites": [{"name": "coin", "rect": [0, 0, 64, 64], "pivot": [32, 32], "border": [0, 0, 0, 0]}]}
//
// Rectangles are [x, y, width, height] in pixels with y measured from the image's bottom row;
// "pivot" (pixels from the sprite's lower-left corner, default its centre) and "border" (left,
// bottom, right, top; default none) are optional. Sprites keep their authored order, so an index
// names a sprite as well as its name does (the text markup "<sprite=N>" uses indices).
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<const UiTexture> texture,
                std::vector<std::shared_ptr<const Sprite>> sprites);

    // Reads the atlas file; the image is only read when a renderer first needs its pixels.
    static Result<std::shared_ptr<SpriteAtlas>> Load(const std::filesystem::path& path);
    // `directory` resolves the image path; `source` names the file in error texts.
    static Result<std::shared_ptr<SpriteAtlas>> FromJson(const nlohmann::json& json,
                                                         const std::filesystem::path& directory,
                                                         std::string_view source);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const UiTexture>& Texture() const { return _texture; }
    std::size_t SpriteCount() const { return _sprites.size(); }
    // Null when out of range / not found.
    std::shared_ptr<const Sprite> SpriteAt(std::size_t index) const;
    std::shared_ptr<const Sprite> FindSprite(std::string_view name) const;
    // Index of the named sprite, or -1.
    int IndexOf(std::string_view name) const;

private:
    std::string _name;
    std::shared_ptr<const UiTexture> _texture;
    std::vector<std::shared_ptr<const Sprite>> _sprites;
};

}  // namespace Engine::UI
