/*
 * Turns a recorded run into JSON text and back, and moves that text to and from disk. Save writes
 * what ToJson produces, while FromFile hands the file's text to FromText, which refuses the whole
 * record when a rule is broken and so never returns a partly filled one. Errors are held in one
 * JsonReader, and the later checks run only while it is still Ok(). Both directions must agree on
 * the member names and on the seed being text.
 */
#include "game/Bot/ReplayFile.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Content/ContentFailure.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace {

using Engine::JsonReader;
using Json = nlohmann::json;

bool ParseShot(JsonReader& reader, const Json& node, const std::string& path, ShotRecord& out) {
    if (!reader.ExpectObject(node, path, {"step", "press", "release"}))
        return false;
    reader.Require(node, path, "step", out.step);
    reader.Require(node, path, "press", out.press);
    reader.Require(node, path, "release", out.release);
    if (reader.Ok() && out.step < 0)
        return reader.Fail(JsonReader::Member(path, "step"), "must be >= 0");
    return reader.Ok();
}

}  // namespace

std::string ReplayFile::ToJson() const {
    // Made an array explicitly, so a run without shots is written as [] and not as null.
    Json shotsJson = Json::array();
    for (const ShotRecord& shot : shots)
        shotsJson.push_back({{"step", shot.step},
                             {"press", {shot.press.x, shot.press.y}},
                             {"release", {shot.release.x, shot.release.y}}});
    // The seed goes as text: a 64-bit value does not survive every JSON reader as a number.
    const Json doc = {{"version", CurrentVersion},
                      {"platform", platform},
                      {"seed", std::to_string(seed)},
                      {"balls", balls},
                      {"mirrored", mirrored},
                      {"screen", {screen.x, screen.y}},
                      {"shots", shotsJson}};
    return doc.dump(2) + "\n";
}

Engine::Result<ReplayFile> ReplayFile::FromText(std::string_view text, std::string_view source) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return RefuseContent<ReplayFile>(document.Error());
    const Json& root = document.Value();
    JsonReader reader{std::string(source)};
    ReplayFile file;
    std::int32_t version = 0;
    std::string seed;
    glm::vec2 screen(720.0f, 1280.0f);
    reader.ExpectObject(root, "", {"version", "platform", "seed", "balls", "mirrored", "screen", "shots"});
    reader.Require(root, "", "version", version);
    // Ok() is tested first because a version that could not be read is still 0 here and would be
    // reported as unsupported.
    if (reader.Ok() && version != CurrentVersion)
        reader.Fail("version", "unsupported version");
    reader.Require(root, "", "platform", file.platform);
    reader.Require(root, "", "seed", seed);
    reader.Require(root, "", "balls", file.balls);
    reader.Read(root, "", "mirrored", file.mirrored);
    reader.Read(root, "", "screen", screen);
    if (const Json* shots = JsonReader::Find(root, "shots"); shots != nullptr && reader.Ok())
        reader.ParseArray(*shots, "shots", file.shots,
                          [&](const Json& element, const std::string& at, ShotRecord& s) {
                              return ParseShot(reader, element, at, s);
                          });
    if (reader.Ok()) {
        // stoull throws on text without a number and on a value above 64 bits, and it stops
        // quietly at the first foreign character. For "12x" it reads 2 of 3 characters, so the
        // length comparison is what refuses it.
        try {
            std::size_t used = 0;
            file.seed = std::stoull(seed, &used);
            if (used != seed.size())
                reader.Fail("seed", "expected a decimal integer");
        } catch (const std::exception&) {
            reader.Fail("seed", "expected a decimal integer");
        }
    }
    if (reader.Ok() && (file.balls < 1 || file.balls > 1000))
        reader.Fail("balls", "must be within 1..1000");
    // Checked on the floats, before the conversion below drops the fraction (720.5 becomes 720);
    // the lower bound of 1 keeps both sides at least one pixel afterwards.
    if (reader.Ok() && (screen.x < 1.0f || screen.y < 1.0f || screen.x > 16384.0f || screen.y > 16384.0f))
        reader.Fail("screen", "must be within 1..16384 pixels");
    // Two shots cannot share a frame: steps 40, 90 pass, 40, 40 do not. A list of no shots or one
    // shot has nothing to compare.
    for (std::size_t i = 1; reader.Ok() && i < file.shots.size(); ++i)
        if (file.shots[i].step <= file.shots[i - 1].step)
            reader.Fail(JsonReader::Member(JsonReader::Index("shots", i), "step"), "steps must increase");
    if (!reader.Ok())
        return RefuseContent<ReplayFile>(reader.Error());
    file.screen = glm::ivec2(screen);
    return Engine::Result<ReplayFile>::Success(std::move(file));
}

Engine::Result<ReplayFile> ReplayFile::FromFile(const std::filesystem::path& file) {
    auto text = Engine::ReadTextFile(file);
    if (!text)
        return RefuseContent<ReplayFile>(text.Error());
    return FromText(text.Value(), file.generic_string());
}

bool ReplayFile::Save(const std::filesystem::path& file) const {
    std::filesystem::path temporary = file;
    // Placed beside the target, so the rename stays within one directory.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson();
        // Flushed before the test, since a buffered write can fail only when it reaches the disk.
        // Returning here leaves an existing target untouched, and leaving the block closes the
        // stream before the rename.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}
