#include "engine/ui/SpriteAtlas.h"

#include "engine/core/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine::UI {

namespace {

using Json = nlohmann::json;

std::string Problem(std::string_view source, std::string_view member, std::string_view what) {
    return fmt::format("{0}: member '{1}' {2}", source, member, what);
}

// Reads an array of `count` finite numbers; empty text on success, the problem otherwise.
std::string ReadNumbers(const Json& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count)
        return fmt::format("must be an array of {0} numbers", count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number())
            return fmt::format("must be an array of {0} numbers", count);
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i]))
            return "must hold finite numbers";
    }
    return {};
}

}  // namespace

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
    auto json = ParseJson(text.str());
    if (!json)
        return Result<std::shared_ptr<SpriteAtlas>>::Failure(
            fmt::format("{0}: {1}", path.string(), json.Error()));
    return FromJson(json.Value(), path.parent_path(), path.string());
}

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::FromJson(const Json& json,
                                                           const std::filesystem::path& directory,
                                                           std::string_view source) {
    using Out = Result<std::shared_ptr<SpriteAtlas>>;
    if (!json.is_object())
        return Out::Failure(fmt::format("{0}: must be a JSON object", source));
    auto image = json.find("image");
    if (image == json.end() || !image->is_string() || image->get<std::string>().empty())
        return Out::Failure(Problem(source, "image", "must be a file name"));
    const std::filesystem::path imagePath(image->get<std::string>());
    if (imagePath.is_absolute() || imagePath.lexically_normal().string().starts_with(".."))
        return Out::Failure(Problem(source, "image", "must name a file beside the atlas"));
    int size[2] = {0, 0};
    const char* sizeNames[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        auto it = json.find(sizeNames[i]);
        if (it == json.end() || !it->is_number_integer() || it->get<long long>() <= 0 ||
            it->get<long long>() > 16384)
            return Out::Failure(
                Problem(source, sizeNames[i], "must be a whole number of pixels from 1 to 16384"));
        size[i] = it->get<int>();
    }
    float pixelsPerUnit = 100.0f;
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        if (!it->is_number() || !(it->get<float>() > 0.0f) || !std::isfinite(it->get<float>()))
            return Out::Failure(Problem(source, "pixelsPerUnit", "must be a positive number"));
        pixelsPerUnit = it->get<float>();
    }
    std::string name = std::filesystem::path(std::string(source)).stem().string();
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string())
            return Out::Failure(Problem(source, "name", "must be a text"));
        name = it->get<std::string>();
    }
    auto texture = std::make_shared<UiTexture>(name, directory / imagePath, size[0], size[1]);

    auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_array())
        return Out::Failure(Problem(source, "sprites", "must be an array"));
    std::vector<std::shared_ptr<const Sprite>> list;
    std::set<std::string> names;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const Json& entry = (*sprites)[i];
        const std::string where = fmt::format("sprites[{0}]", i);
        if (!entry.is_object())
            return Out::Failure(Problem(source, where, "must be an object"));
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->pixelsPerUnit = pixelsPerUnit;
        auto spriteName = entry.find("name");
        if (spriteName == entry.end() || !spriteName->is_string() || spriteName->get<std::string>().empty())
            return Out::Failure(Problem(source, where + ".name", "must be a non-empty text"));
        sprite->name = spriteName->get<std::string>();
        if (!names.insert(sprite->name).second)
            return Out::Failure(Problem(source, where + ".name", "repeats the name '" + sprite->name + "'"));
        float rect[4];
        auto rectIt = entry.find("rect");
        if (rectIt == entry.end())
            return Out::Failure(Problem(source, where + ".rect", "is missing"));
        if (auto problem = ReadNumbers(*rectIt, 4, rect); !problem.empty())
            return Out::Failure(Problem(source, where + ".rect", problem));
        if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > size[0] ||
            rect[1] + rect[3] > size[1])
            return Out::Failure(Problem(source, where + ".rect", "must lie inside the image"));
        sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
        sprite->pivot = {rect[2] * 0.5f, rect[3] * 0.5f};
        if (auto it = entry.find("pivot"); it != entry.end()) {
            float pivot[2];
            if (auto problem = ReadNumbers(*it, 2, pivot); !problem.empty())
                return Out::Failure(Problem(source, where + ".pivot", problem));
            sprite->pivot = {pivot[0], pivot[1]};
        }
        if (auto it = entry.find("border"); it != entry.end()) {
            float border[4];
            if (auto problem = ReadNumbers(*it, 4, border); !problem.empty())
                return Out::Failure(Problem(source, where + ".border", problem));
            if (border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0 ||
                border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3])
                return Out::Failure(Problem(source, where + ".border", "must fit inside the sprite"));
            sprite->border = {border[0], border[1], border[2], border[3]};
        }
        list.push_back(std::move(sprite));
    }
    return Out::Success(std::make_shared<SpriteAtlas>(std::move(name), std::move(texture), std::move(list)));
}

std::shared_ptr<const Sprite> SpriteAtlas::SpriteAt(std::size_t index) const {
    return index < _sprites.size() ? _sprites[index] : nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::FindSprite(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? _sprites[static_cast<std::size_t>(index)] : nullptr;
}

int SpriteAtlas::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _sprites.size(); ++i)
        if (_sprites[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace Engine::UI
