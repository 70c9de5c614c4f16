/*
 * Turns the JSON text of the colour feedback tuning into a ColorPropagationConfig. FromFile only
 * fetches the text and passes it to FromText with the path as the source name, so both entries
 * share one parse. The reader holds the error state across the reads and is asked once after them,
 * so no config is built from half-read settings.
 */
#include "game/Content/ColorPropagationConfigLoader.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Content/ContentFailure.h"

Engine::Result<ColorPropagationConfig> ColorPropagationConfigLoader::FromText(std::string_view text,
                                                                              std::string_view source) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return RefuseContent<ColorPropagationConfig>(document.Error());
    const Engine::JsonReader::Json& root = document.Value();

    Engine::JsonReader reader{std::string(source)};
    ColorPropagationSettings s;
    // The list and the reads below name the same five members; a new setting belongs in both.
    reader.ExpectObject(
        root, "", {"timing", "playerPropagation", "objectPropagation", "minTouchedValue", "highlightTiming"});
    reader.Read(root, "", "timing", s.timing);
    reader.Read(root, "", "playerPropagation", s.playerPropagation);
    reader.Read(root, "", "objectPropagation", s.objectPropagation);
    reader.Read(root, "", "minTouchedValue", s.minTouchedValue);
    reader.Read(root, "", "highlightTiming", s.highlightTiming);
    if (!reader.Ok())
        return RefuseContent<ColorPropagationConfig>(reader.Error());
    return Engine::Result<ColorPropagationConfig>::Success(ColorPropagationConfig(s));
}

Engine::Result<ColorPropagationConfig> ColorPropagationConfigLoader::FromFile(
    const std::filesystem::path& file) {
    auto text = Engine::ReadTextFile(file);
    if (!text)
        return RefuseContent<ColorPropagationConfig>(text.Error());
    return FromText(text.Value(), file.generic_string());
}
