/*
 * Turns the catalogue JSON into one shared LevelPools. FromFile reads the text and builds a source
 * that loads a platform from its folder, then hands both to FromText, which does the parsing. A
 * single resolver serves the first level, the pools and the bonus list, so the same name yields
 * the same object wherever it appears. All parsing steps share one JsonReader that holds the
 * error, and the pools are built only if it is still Ok at the end.
 */
#include "game/Catalogue/LevelPoolsLoader.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Content/ContentFailure.h"
#include "game/Content/LevelDefinitionLoader.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

// Resolves names through the caller's source, once per name, and keeps the group ids the
// catalogue gives so that two entries cannot disagree about one platform.
class PlatformResolver {
public:
    PlatformResolver(JsonReader& reader, const LevelPoolsLoader::PlatformSource& source)
        : _reader(reader), _source(source) {}

    // An entry is either a bare name or an object with "platform" and an optional "groupId". `out`
    // is assigned only once every check has passed.
    bool ParseEntry(const Json& node, const std::string& path, PlatformPtr& out) {
        std::string name;
        std::optional<std::int32_t> groupId;
        // Where an error about the name is reported: the entry itself for a bare string, its
        // "platform" member for an object.
        std::string namePath = path;
        if (node.is_object()) {
            if (!_reader.ExpectObject(node, path, {"platform", "groupId"}))
                return false;
            namePath = JsonReader::Member(path, "platform");
            if (!_reader.Require(node, path, "platform", name))
                return false;
            // An absent group is kept apart from group 0: without the member, the platform keeps
            // the groupId it was loaded with.
            if (JsonReader::Find(node, "groupId") != nullptr) {
                std::int32_t value = 0;
                if (!_reader.Read(node, path, "groupId", value))
                    return false;
                groupId = value;
            }
        } else if (!_reader.Parse(node, path, name)) {
            return false;
        }
        // Checked before Resolve, because the source made by FromFile turns the name into a path.
        if (!LevelPoolsLoader::IsValidPlatformName(name))
            return _reader.Fail(namePath, "expected a platform name (letters, digits, '_', '-', '/')");
        PlatformPtr platform = Resolve(name, namePath);
        if (!platform)
            return false;
        if (groupId) {
            // emplace keeps the first group given to a name. If "a" has group 2 and a later entry
            // says 3, nothing is inserted, it->second is still 2 and the entry is refused; saying
            // 2 again passes. Entries without a group are not compared.
            auto [it, inserted] = _groupIds.emplace(name, *groupId);
            if (!inserted && it->second != *groupId)
                return _reader.Fail(
                    JsonReader::Member(path, "groupId"),
                    fmt::format("platform \"{0}\" was already given group {1}", name, it->second));
            // Written to the shared object, so lists that named this platform earlier without a
            // group see the group too.
            platform->groupId = *groupId;
        }
        out = std::move(platform);
        return true;
    }

private:
    // Returns the object already loaded for this name, or asks the source and remembers the
    // answer. A null return means the error is already in the reader.
    PlatformPtr Resolve(const std::string& name, const std::string& path) {
        if (auto it = _loaded.find(name); it != _loaded.end())
            return it->second;
        // Calling an empty std::function would throw, so a missing source is turned into an
        // ordinary failure.
        Engine::Result<PlatformPtr> loaded =
            _source ? _source(name) : Engine::Result<PlatformPtr>::Failure("no platforms");
        // Two cases are refused here: a failed load, and a successful one that holds a null
        // pointer. Only the first has an error text to quote.
        if (!loaded || !loaded.Value()) {
            _reader.Fail(path, fmt::format("platform \"{0}\" cannot be loaded: {1}", name,
                                           loaded ? std::string("no platform") : loaded.Error()));
            return nullptr;
        }
        _loaded.emplace(name, loaded.Value());
        return loaded.Value();
    }

    // Both references belong to the FromText call, so a resolver must not outlive it.
    JsonReader& _reader;
    const LevelPoolsLoader::PlatformSource& _source;
    std::map<std::string, PlatformPtr> _loaded;
    std::map<std::string, std::int32_t> _groupIds;
};

// Appends nothing itself: ParseArray fills `out`, with the resolver turning each element into a
// platform. Returns false once the reader has failed.
bool ParsePlatformList(JsonReader& reader, PlatformResolver& resolver, const Json& object,
                       std::string_view path, std::string_view name, std::vector<PlatformPtr>& out) {
    const Json* node = JsonReader::Find(object, name);
    // A missing list is not an error and leaves `out` as it was. After an earlier error the list
    // is skipped, so no more platforms are loaded for a catalogue that will be refused.
    if (node == nullptr || !reader.Ok())
        return reader.Ok();
    return reader.ParseArray(*node, JsonReader::Member(path, name), out,
                             [&](const Json& element, const std::string& elementPath, PlatformPtr& platform) {
                                 return resolver.ParseEntry(element, elementPath, platform);
                             });
}

// "levelBounds" is required, while a pool without "levels" is accepted and has no platforms. The
// bounds are checked first, before any platform of the pool is loaded.
bool ParsePool(JsonReader& reader, PlatformResolver& resolver, const Json& node, const std::string& path,
               LevelPools::Pool& out) {
    if (!reader.ExpectObject(node, path, {"levelBounds", "levels"}))
        return false;
    glm::vec2 bounds{0.0f, -1.0f};
    std::vector<PlatformPtr> levels;
    reader.Require(node, path, "levelBounds", bounds);
    if (!reader.Ok())
        return false;
    if (!ParsePlatformList(reader, resolver, node, path, "levels", levels))
        return false;
    out = LevelPools::Pool(std::move(levels), bounds);
    return true;
}

}  // namespace

// Explicit ranges keep the test independent of the locale. '.', '\' and ':' are not in them, so
// "../a" is refused, as are "/a", "a/" and "a//b"; "towers/towers-1" passes.
bool LevelPoolsLoader::IsValidPlatformName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    char previous = '\0';
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (c == '/' && previous == '/')
            return false;
        if (!plain && c != '/')
            return false;
        previous = c;
    }
    return true;
}

Engine::Result<std::shared_ptr<LevelPools>> LevelPoolsLoader::FromText(std::string_view text,
                                                                       std::string_view source,
                                                                       const PlatformSource& platforms) {
    using Out = std::shared_ptr<LevelPools>;
    Engine::Result<Json> document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return RefuseContent<Out>(document.Error());
    const Json& root = document.Value();
    JsonReader reader{std::string(source)};
    if (!reader.ExpectObject(root, "", {"firstLevel", "pools", "bonus", "testAll"}))
        return RefuseContent<Out>(reader.Error());

    // Must be one resolver for all three lists; with one per list, a platform shared between them
    // would become several objects and group conflicts would go unnoticed.
    PlatformResolver resolver(reader, platforms);
    std::vector<PlatformPtr> firstLevel;
    std::vector<LevelPools::Pool> pools;
    std::vector<PlatformPtr> bonus;
    bool testAll = false;
    // The results of these calls are dropped on purpose: a failure stays in the reader, and the Ok
    // check before Success catches it.
    ParsePlatformList(reader, resolver, root, "", "firstLevel", firstLevel);
    if (const Json* node = JsonReader::Find(root, "pools"); node != nullptr && reader.Ok())
        reader.ParseArray(*node, "pools", pools,
                          [&](const Json& element, const std::string& path, LevelPools::Pool& pool) {
                              return ParsePool(reader, resolver, element, path, pool);
                          });
    ParsePlatformList(reader, resolver, root, "", "bonus", bonus);
    reader.Read(root, "", "testAll", testAll);
    if (!reader.Ok())
        return RefuseContent<Out>(reader.Error());
    return Engine::Result<Out>::Success(
        std::make_shared<LevelPools>(std::move(firstLevel), std::move(pools), std::move(bonus), testAll));
}

Engine::Result<std::shared_ptr<LevelPools>> LevelPoolsLoader::FromFile(
    const std::filesystem::path& catalogue, const std::filesystem::path& platformsDirectory) {
    Engine::Result<std::string> text = Engine::ReadTextFile(catalogue);
    if (!text)
        return RefuseContent<std::shared_ptr<LevelPools>>(text.Error());
    // The folder is captured by value, so the source does not depend on the parameter's lifetime.
    // Each call makes a new object; sharing comes from the resolver, which asks once per name.
    PlatformSource platforms = [platformsDirectory](const std::string& name) -> Engine::Result<PlatformPtr> {
        Engine::Result<LevelDefinition> level =
            LevelDefinitionLoader::FromFile(platformsDirectory / (name + ".json"));
        if (!level)
            return Engine::Result<PlatformPtr>::Failure(level.Error());
        return Engine::Result<PlatformPtr>::Success(
            std::make_shared<LevelDefinition>(std::move(level).Value()));
    };
    // The catalogue's path serves as the source name in error messages. `platforms` lives until
    // FromText returns, which is as long as the resolver refers to it.
    return FromText(text.Value(), catalogue.string(), platforms);
}
