/*
 * Turns JSON text into read-only theme palettes, returning either a finished theme or an error.
 * FromDirectory calls FromFile for each file, and FromFile passes the text on to FromText, where
 * the parsing happens. One JsonReader carries the error state of a whole document: the members are
 * read in sequence and the state is tested at the end, so a half-filled theme is not returned.
 */
#include "framework/Theme/ThemeDefinitionLoader.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace Theme {
namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

// Logs and fails in one step. It is used where an error first reaches this loader, so a caller
// passing the failure up need not log it again.
template <typename T>
Engine::Result<T> Refuse(const std::string& error) {
    Engine::Log::Error(error);
    return Engine::Result<T>::Failure(error);
}

bool ParseParticleColor(JsonReader& reader, const Json& node, const std::string& path,
                        ParticleColorSetting& out) {
    if (!reader.ExpectObject(node, path,
                             {"color", "gradient", "randomBetweenColors", "randomBetweenGradients"}))
        return false;
    // The four members are alternatives, so an empty object and one with both color and gradient
    // are refused alike.
    if (node.size() != 1)
        return reader.Fail(
            path, "expected exactly one of color, gradient, randomBetweenColors, randomBetweenGradients");
    // Filled locally and moved to `out` at the end, so a failure leaves `out` as it was.
    ParticleColorSetting setting;
    if (const Json* color = JsonReader::Find(node, "color")) {
        setting.mode = ParticleColorSetting::Mode::Color;
        if (!reader.Parse(*color, JsonReader::Member(path, "color"), setting.colorMin))
            return false;
        setting.colorMax = setting.colorMin;
    } else if (const Json* gradient = JsonReader::Find(node, "gradient")) {
        setting.mode = ParticleColorSetting::Mode::Gradient;
        if (!reader.Parse(*gradient, JsonReader::Member(path, "gradient"), setting.gradientMin))
            return false;
        setting.gradientMax = setting.gradientMin;
    } else if (const Json* colors = JsonReader::Find(node, "randomBetweenColors")) {
        const std::string at = JsonReader::Member(path, "randomBetweenColors");
        std::vector<Engine::Color> two;
        if (!reader.ParseArray(*colors, at, two))
            return false;
        if (two.size() != 2)
            return reader.Fail(at, "expected two colours");
        setting.mode = ParticleColorSetting::Mode::TwoColors;
        setting.colorMin = two[0];
        setting.colorMax = two[1];
    } else {
        // Only randomBetweenGradients can be left here: the object has one member, its name is
        // among the four allowed, and the other three were tried. The unchecked Find below depends
        // on that.
        const std::string at = JsonReader::Member(path, "randomBetweenGradients");
        std::vector<Engine::Gradient> two;
        if (!reader.ParseArray(*JsonReader::Find(node, "randomBetweenGradients"), at, two))
            return false;
        if (two.size() != 2)
            return reader.Fail(at, "expected two gradients");
        setting.mode = ParticleColorSetting::Mode::TwoGradients;
        setting.gradientMin = two[0];
        setting.gradientMax = two[1];
    }
    out = std::move(setting);
    return true;
}

}  // namespace

Engine::Result<ThemePtr> ThemeDefinitionLoader::FromText(std::string_view text, std::string_view source) {
    Engine::Result<Json> document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return Refuse<ThemePtr>(document.Error());
    const Json& root = document.Value();
    JsonReader reader{std::string(source)};
    auto theme = std::make_shared<ThemeDefinition>();
    // The fallback name: a source of themes/dark.json gives dark, which the `name` member read
    // below can replace.
    theme->name = std::filesystem::path(source).stem().string();
    reader.ExpectObject(root, "", {"name", "colors", "sprites", "particlesColor", "gradients"});
    reader.Read(root, "", "name", theme->name);
    reader.Read(root, "", "colors", theme->colors);
    reader.Read(root, "", "sprites", theme->sprites);
    // This list and the gradients are parsed only while no earlier read has failed; an absent list
    // stays empty.
    if (const Json* node = JsonReader::Find(root, "particlesColor"); node != nullptr && reader.Ok())
        reader.ParseArray(*node, "particlesColor", theme->particlesColor,
                          [&](const Json& element, const std::string& path, ParticleColorSetting& setting) {
                              return ParseParticleColor(reader, element, path, setting);
                          });
    if (const Json* node = JsonReader::Find(root, "gradients"); node != nullptr && reader.Ok())
        reader.ParseArray(*node, "gradients", theme->gradients);
    if (!reader.Ok())
        return Refuse<ThemePtr>(reader.Error());
    return Engine::Result<ThemePtr>::Success(std::move(theme));
}

Engine::Result<ThemePtr> ThemeDefinitionLoader::FromFile(const std::filesystem::path& file) {
    Engine::Result<std::string> text = Engine::ReadTextFile(file);
    if (!text)
        return Refuse<ThemePtr>(text.Error());
    return FromText(text.Value(), file.generic_string());
}

Engine::Result<ThemeList> ThemeDefinitionLoader::FromDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Construction and increment report a failed listing through `error` instead of throwing; the
    // check after the loop tells that from a normal end.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    if (error)
        return Refuse<ThemeList>(directory.generic_string() + ": cannot be listed: " + error.message());
    // Directory iteration has no specified order; sorting by path gives the same files the same
    // indices on every run.
    std::sort(files.begin(), files.end());
    ThemeList themes;
    for (const auto& file : files) {
        Engine::Result<ThemePtr> theme = FromFile(file);
        // FromFile has already logged this error, so it is passed on without Refuse.
        if (!theme)
            return Engine::Result<ThemeList>::Failure(theme.Error());
        themes.push_back(theme.Value());
    }
    return Engine::Result<ThemeList>::Success(std::move(themes));
}

}  // namespace Theme
