/*
 * Turns a JSON description of one image and its cut-out rectangles into an immutable list of
 * shared sprites that can be looked up by index or by name. Load reads and parses the file, then
 * hands the document to FromJson, which checks the image's fields first because the sprites depend
 * on them: they are tested against its size and share its texture and scale. The first problem
 * ends the load with an error naming the JSON path, so a half-read atlas is not returned.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/assets/JsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine::UI {

namespace {

using Json = nlohmann::json;

// A rectangle's or border's four numbers.
bool ReadFour(JsonReader& reader, const Json& node, const std::string& path, float (&out)[4]) {
    // Parsed into a vector first so that a wrong count can be told from a wrong type; `out` is
    // written only once both checks have passed.
    std::vector<float> values;
    if (!reader.Parse(node, path, values))
        return false;
    if (values.size() != 4)
        return reader.Fail(path, "expected an array of 4 numbers");
    for (int i = 0; i < 4; ++i)
        out[i] = values[static_cast<std::size_t>(i)];
    return true;
}

// `names` is shared by the entries of one atlas and `size` is the image's width and height. On
// failure the sprite may be partly filled, so the caller must drop it.
bool ReadSprite(JsonReader& reader, const Json& entry, const std::string& path, std::set<std::string>& names,
                const int (&size)[2], Sprite& sprite) {
    if (!reader.ExpectObject(entry, path, {"name", "rect", "pivot", "border"}))
        return false;
    const std::string namePath = JsonReader::Member(path, "name");
    if (!reader.Require(entry, path, "name", sprite.name))
        return false;
    if (sprite.name.empty())
        return reader.Fail(namePath, "expected a non-empty text");
    // The insertion doubles as the duplicate test. Names must be unique because IndexOf stops at
    // the first match, which would leave a second sprite of that name out of reach.
    if (!names.insert(sprite.name).second)
        return reader.Fail(namePath, "repeats the name '" + sprite.name + "'");
    const std::string rectPath = JsonReader::Member(path, "rect");
    const Json* rectNode = JsonReader::Find(entry, "rect");
    if (rectNode == nullptr)
        return reader.Fail(rectPath, "missing");
    float rect[4];
    if (!ReadFour(reader, *rectNode, rectPath, rect))
        return false;
    // Touching the far edge is allowed: in a 256 wide image, x 192 with width 64 ends at 256 and
    // passes, while x 200 ends at 264 and is refused. Zero width or height is refused too.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > size[0] ||
        rect[1] + rect[3] > size[1])
        return reader.Fail(rectPath, "must lie inside the image");
    sprite.rect = {rect[0], rect[1], rect[2], rect[3]};
    // The default has to be set before the optional read, and after the rectangle is known: a 64
    // by 64 sprite gets 32, 32.
    sprite.pivot = {rect[2] * 0.5f, rect[3] * 0.5f};
    if (!reader.Read(entry, path, "pivot", sprite.pivot))
        return false;
    if (const Json* borderNode = JsonReader::Find(entry, "border")) {
        const std::string borderPath = JsonReader::Member(path, "border");
        float border[4];
        if (!ReadFour(reader, *borderNode, borderPath, border))
            return false;
        // The order is left, bottom, right, top, so entries 0 and 2 share the width and entries 1
        // and 3 the height. Opposite borders may meet but not overlap: 40 and 30 do not fit a 64
        // wide sprite.
        if (border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0 ||
            border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3])
            return reader.Fail(borderPath, "must fit inside the sprite");
        sprite.border = {border[0], border[1], border[2], border[3]};
    }
    return true;
}

}  // namespace

// The list must hold no null pointers, since IndexOf reads the name through each one. Names are
// not checked here; that happens in ReadSprite.
SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const UiTexture> texture,
                         std::vector<std::shared_ptr<const Sprite>> sprites)
    : _name(std::move(name)), _texture(std::move(texture)), _sprites(std::move(sprites)) {}

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Result<std::shared_ptr<SpriteAtlas>>::Failure(
            fmt::format("{0}: cannot be read", path.string()));
    std::stringstream text;
    text << file.rdbuf();
    auto json = ParseJsonDocument(text.str(), path.string());
    if (!json)
        return Result<std::shared_ptr<SpriteAtlas>>::Failure(json.Error());
    // The atlas file's own folder becomes the base for the image path, so the pair can be moved
    // together.
    return FromJson(json.Value(), path.parent_path(), path.string());
}

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::FromJson(const Json& json,
                                                           const std::filesystem::path& directory,
                                                           std::string_view source) {
    using Out = Result<std::shared_ptr<SpriteAtlas>>;
    JsonReader reader{std::string(source)};
    // Records the message in the reader and returns it as this function's result, for checks made
    // here rather than by the reader itself.
    const auto refuse = [&reader](std::string_view path, std::string_view message) {
        reader.Fail(path, message);
        return Out::Failure(reader.Error());
    };
    if (!reader.ExpectObject(json, "", {"name", "image", "width", "height", "pixelsPerUnit", "sprites"}))
        return Out::Failure(reader.Error());
    std::string image;
    if (!reader.Require(json, "", "image", image))
        return Out::Failure(reader.Error());
    const std::filesystem::path imagePath(image);
    // The path is normalised before the test so that a climb hidden in the middle is seen:
    // "a/../../x.png" becomes "../x.png" and is refused, while "a/../x.png" becomes "x.png" and
    // passes.
    if (image.empty() || imagePath.is_absolute() || imagePath.lexically_normal().string().starts_with(".."))
        return refuse("image", "must name a file beside the atlas");
    int size[2] = {0, 0};
    const char* sizeNames[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        std::int32_t side = 0;
        if (!reader.Require(json, "", sizeNames[i], side))
            return Out::Failure(reader.Error());
        if (side <= 0 || side > UiTexture::MaxImageSide)
            return refuse(sizeNames[i], fmt::format("must be a whole number of pixels from 1 to {0}",
                                                    UiTexture::MaxImageSide));
        size[i] = side;
    }
    float pixelsPerUnit = 100.0f;
    if (!reader.Read(json, "", "pixelsPerUnit", pixelsPerUnit))
        return Out::Failure(reader.Error());
    // Written as a negated comparison so that a NaN, for which every ordering test is false, is
    // refused as well.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        return refuse("pixelsPerUnit", "must be a positive number");
    // Without a "name" the atlas is called after its source: "ui/icons.json" gives "icons".
    std::string name = std::filesystem::path(std::string(source)).stem().string();
    if (!reader.Read(json, "", "name", name))
        return Out::Failure(reader.Error());
    // Created before the sprites because each of them keeps a shared reference to it, so a sprite
    // that outlives the atlas still has its texture.
    auto texture = std::make_shared<UiTexture>(name, directory / imagePath, size[0], size[1]);

    const Json* sprites = JsonReader::Find(json, "sprites");
    if (sprites == nullptr)
        return refuse("sprites", "missing");
    std::vector<std::shared_ptr<const Sprite>> list;
    std::set<std::string> names;
    const bool read = reader.ParseArray(
        *sprites, "sprites", list,
        [&](const Json& entry, const std::string& path, std::shared_ptr<const Sprite>& out) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = texture;
            sprite->pixelsPerUnit = pixelsPerUnit;
            if (!ReadSprite(reader, entry, path, names, size, *sprite))
                return false;
            // The sprite is published as const only after it has been read completely.
            out = std::move(sprite);
            return true;
        });
    if (!read)
        return Out::Failure(reader.Error());
    return Out::Success(std::make_shared<SpriteAtlas>(std::move(name), std::move(texture), std::move(list)));
}

std::shared_ptr<const Sprite> SpriteAtlas::SpriteAt(std::size_t index) const {
    return index < _sprites.size() ? _sprites[index] : nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::FindSprite(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? _sprites[static_cast<std::size_t>(index)] : nullptr;
}

// A linear scan with an exact, case-sensitive comparison. FindSprite goes through it, so both
// agree on which sprite a name means.
int SpriteAtlas::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _sprites.size(); ++i)
        if (_sprites[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace Engine::UI
