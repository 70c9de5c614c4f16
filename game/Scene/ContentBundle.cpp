/*
 * Fills a bundle from a content folder, one asset after another, and returns at the first refusal.
 * Load runs its loaders through Step, which turns exceptions into failures and sees to the
 * logging, while the localisation tables have a check of their own. Refused then carries the error
 * over into the bundle's result type. The order matters in places: the remote configuration needs
 * the application configuration, and the platform list is built from the loaded catalogue.
 */
#include "game/Scene/ContentBundle.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/TextFile.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"
#include "framework/Common/Config/ApplicationConfigLoader.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Theme/ThemeDefinitionLoader.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Listens to the error lines logged while it lives.
class ErrorLines {
public:
    // The sink keeps the address of this object, so the object must stay where it was built and
    // unregister itself when it dies. This is why copying is deleted: a copy would also remove the
    // same sink a second time.
    ErrorLines()
        : _sink(Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
              if (level == Engine::LogLevel::Error)
                  _lines.emplace_back(text);
          })) {}
    ~ErrorLines() { Engine::Log::RemoveSink(_sink); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(const std::string& line) const {
        return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
    }

private:
    std::vector<std::string> _lines;
    // Declared after _lines on purpose: members are built in this order, so the list exists before
    // the sink that writes to it is registered.
    int _sink;
};

// Runs one loader of the asset at `path`. Some loaders log what they refuse and some do not: a
// refusal is logged here unless its loader already did, so that each refused asset is logged
// exactly once. A loader that throws refuses its asset too: nothing escapes to the game.
template <typename Load>
auto Step(const fs::path& path, Load&& load) -> decltype(load()) {
    using Out = decltype(load());
    // Empty at first, so that the result can be built either by the loader or in the catch,
    // without Out needing a default constructor.
    std::optional<Out> result;
    ErrorLines logged;
    try {
        result.emplace(load());
    } catch (const std::exception& e) {
        result.emplace(Out::Failure(path.generic_string() + ": " + e.what()));
    }
    // The whole line is compared, so a loader that logs its own refusal has to log exactly the
    // text it returns. With any other wording the refusal is logged a second time here.
    if (!*result && !logged.Contains(result->Error()))
        Engine::Log::Error(result->Error());
    return std::move(*result);
}

// The localisation manager only logs its problems: the tables are read into a manager of their
// own, and the first problem logged is the refusal.
Engine::Result<bool> CheckLocalization(const fs::path& directory) {
    std::vector<std::string> problems;
    // Stays false when LoadDirectory throws, so an exception ends as a refusal like any other.
    bool ok = false;
    {
        ErrorLines logged;
        try {
            Localization::LocalizationManager tables;
            ok = tables.LoadDirectory(directory);
        } catch (const std::exception& e) {
            // Logged while the listener still lives, so the exception's text lands among the
            // problems and can become the returned error.
            Engine::Log::Error(directory.generic_string() + ": " + e.what());
        }
        // Copied out because the listener ends with this block, before the fallback line below is
        // logged.
        problems = logged.Lines();
    }
    if (ok)
        return Engine::Result<bool>::Success(true);
    // A failure that logged nothing still needs one line in the log and an error to return, so
    // both are made here.
    if (problems.empty()) {
        const std::string error = directory.generic_string() + ": the localisation tables cannot be read";
        Engine::Log::Error(error);
        return Engine::Result<bool>::Failure(error);
    }
    return Engine::Result<bool>::Failure(problems.front());
}

// For a result whose error is already in the log: it only changes the result's type. The overload
// for a string logs first, as it serves refusals found in Load itself, which went through no Step.
template <typename T>
Engine::Result<ContentBundle> Refused(const Engine::Result<T>& result) {
    return Engine::Result<ContentBundle>::Failure(result.Error());
}

Engine::Result<ContentBundle> Refused(const std::string& error) {
    Engine::Log::Error(error);
    return Engine::Result<ContentBundle>::Failure(error);
}

}  // namespace

// Values are stored in a local bundle that is handed over only at the end, so a refusal never
// returns a half-filled one.
Engine::Result<ContentBundle> ContentBundle::Load(const fs::path& root) {
    ContentBundle bundle;
    bundle.root = root;

    auto application = Step(root / Common::ApplicationConfigLoader::RelativePath,
                            [&] { return Common::ApplicationConfigLoader::Load(root); });
    if (!application)
        return Refused(application);
    bundle.applicationConfig = application.Value();
    // This must follow the application configuration, which supplies both the path named in errors
    // and the text that is parsed.
    auto remote =
        Step(root / bundle.applicationConfig.defaultRemoteConfig, [&]() -> Engine::Result<RemoteConfig> {
            auto parsed = RemoteConfig::FromJson(bundle.applicationConfig.DefaultRemoteConfig());
            if (parsed)
                return parsed;
            // The parser is not given a file name, so the source is put in front of its error
            // here. With root "content" and the member set to "remote.json", the error starts with
            // "content/remote.json: ". With an empty member there is no such file to name, so the
            // application configuration and its member are blamed instead.
            const std::string source =
                bundle.applicationConfig.defaultRemoteConfig.empty()
                    ? (root / Common::ApplicationConfigLoader::RelativePath).generic_string() +
                          ": member \"defaultRemoteConfig\""
                    : (root / bundle.applicationConfig.defaultRemoteConfig).generic_string();
            return Engine::Result<RemoteConfig>::Failure(source + ": " + parsed.Error());
        });
    if (!remote)
        return Refused(remote);
    bundle.defaultRemoteConfig = remote.Value();

    auto physics = Step(bundle.Path(PhysicsPath),
                        [&] { return PhysicConfigLoader::FromFile(bundle.Path(PhysicsPath)); });
    if (!physics)
        return Refused(physics);
    bundle.physicConfig = physics.Value();
    auto colors = Step(bundle.Path(ColorPropagationPath), [&] {
        return ColorPropagationConfigLoader::FromFile(bundle.Path(ColorPropagationPath));
    });
    if (!colors)
        return Refused(colors);
    bundle.colorConfig = colors.Value();

    // Platforms are loaded once each, by catalogue name, and keep that name for the tools.
    const fs::path levels = bundle.Path(LevelsPath);
    const fs::path cataloguePath = bundle.Path(CataloguePath);
    // Keyed by the platform's address, since the pools hand back pointers and not catalogue names.
    // The add step below looks the names up again.
    std::map<const LevelDefinition*, std::string> names;
    // Called by the pools loader for a platform name: "a/b" reads a/b.json under the levels
    // folder. The name is recorded only once the level has loaded.
    auto source = [&](const std::string& name) -> Engine::Result<PlatformPtr> {
        auto level = LevelDefinitionLoader::FromFile(levels / (name + ".json"));
        if (!level)
            return Engine::Result<PlatformPtr>::Failure(level.Error());
        auto platform = std::make_shared<LevelDefinition>(std::move(level).Value());
        names[platform.get()] = name;
        return Engine::Result<PlatformPtr>::Success(platform);
    };
    auto catalogue = Step(cataloguePath, [&]() -> Engine::Result<std::shared_ptr<LevelPools>> {
        auto text = Engine::ReadTextFile(cataloguePath);
        if (!text)
            return Engine::Result<std::shared_ptr<LevelPools>>::Failure(text.Error());
        return LevelPoolsLoader::FromText(text.Value(), cataloguePath.generic_string(), source);
    });
    if (!catalogue)
        return Refused(catalogue);
    bundle.catalogue = catalogue.Value();
    // The first listing wins, so the order of the three loops below decides the pool and the bonus
    // flag. A platform listed by pools 0 and 2 is kept once, with pool 0. Null entries are dropped
    // here, which lets Find use each entry's platform without a check.
    auto add = [&](const PlatformPtr& platform, int pool, bool bonus) {
        if (platform == nullptr)
            return;
        for (const CataloguePlatform& known : bundle.platforms)
            if (known.platform == platform)
                return;
        bundle.platforms.push_back({names[platform.get()], platform, pool, bonus});
    };
    for (const PlatformPtr& platform : bundle.catalogue->FirstDifficulty())
        add(platform, -1, false);
    for (std::size_t i = 0; i < bundle.catalogue->Pools().size(); ++i)
        for (const PlatformPtr& platform : bundle.catalogue->Pools()[i].Levels())
            add(platform, static_cast<int>(i), false);
    // Bonus platforms belong to no pool, so they carry -1 too, and the flag tells them from those
    // of the first level.
    for (const PlatformPtr& platform : bundle.catalogue->Bonus())
        add(platform, -1, true);
    // Without a platform the first level could never be served.
    if (bundle.catalogue->FirstDifficulty().empty() && bundle.catalogue->Pools().empty())
        return Refused(cataloguePath.generic_string() + ": the catalogue lists no platform to play");

    auto templates = Step(bundle.Path(TemplatesPath),
                          [&] { return TemplateLibrary::FromDirectory(bundle.Path(TemplatesPath)); });
    if (!templates)
        return Refused(templates);
    bundle.templates = std::move(templates).Value();

    auto layout = Step(root / ViewLayout::RelativePath,
                       [&] { return ViewLayout::FromFile(root / ViewLayout::RelativePath); });
    if (!layout)
        return Refused(layout);
    bundle.layout = std::move(layout).Value();
    auto panels = Step(bundle.Path(PanelsAtlasPath),
                       [&] { return Engine::UI::SpriteAtlas::Load(bundle.Path(PanelsAtlasPath)); });
    if (!panels)
        return Refused(panels);
    bundle.panels = panels.Value();
    auto icons = Step(bundle.Path(IconsAtlasPath),
                      [&] { return Engine::UI::SpriteAtlas::Load(bundle.Path(IconsAtlasPath)); });
    if (!icons)
        return Refused(icons);
    bundle.icons = icons.Value();
    // The clips' path comes from ViewLayout, not from the bundle's own constants, because they
    // belong to the layout.
    auto clips = Step(root / ViewLayout::AnimationsRelativePath,
                      [&] { return Engine::AnimationClip::Load(root / ViewLayout::AnimationsRelativePath); });
    if (!clips)
        return Refused(clips);
    bundle.clips = std::move(clips).Value();

    // Only the verdict is used: the tables were read into a temporary manager and the bundle keeps
    // none of them.
    auto localization = CheckLocalization(bundle.Path(LocalizationPath));
    if (!localization)
        return Refused(localization);

    auto themes = Step(bundle.Path(ThemesPath),
                       [&] { return Theme::ThemeDefinitionLoader::FromDirectory(bundle.Path(ThemesPath)); });
    if (!themes)
        return Refused(themes);
    bundle.themes = std::move(themes).Value();
    // The bonus folder lies inside the themes folder but is loaded by its own call into its own
    // list.
    auto bonus = Step(bundle.Path(BonusThemesPath), [&] {
        return Theme::ThemeDefinitionLoader::FromDirectory(bundle.Path(BonusThemesPath));
    });
    if (!bonus)
        return Refused(bonus);
    bundle.bonusThemes = std::move(bonus).Value();
    return Engine::Result<ContentBundle>::Success(std::move(bundle));
}

// Either name matches, and the first entry in catalogue order wins, even if a later one matches by
// its catalogue name. The pointer leads into the platforms vector, so it holds only while the
// bundle lives and that vector is unchanged.
const CataloguePlatform* ContentBundle::Find(const std::string& name) const {
    for (const CataloguePlatform& entry : platforms)
        if (entry.name == name || entry.platform->name == name)
            return &entry;
    return nullptr;
}

// Keeps the budget between 1 and 100 whatever was authored: 0 gives 1 and 250 gives 100.
int ContentBundle::DefaultBalls() const {
    return std::clamp(defaultRemoteConfig.gameConfig.nbBallsPerDifficulty, 1, 100);
}
