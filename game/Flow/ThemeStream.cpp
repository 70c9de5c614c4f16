#include "game/Flow/ThemeStream.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rx/Observable.h"

void ThemeStream::Init(std::shared_ptr<Theme::ThemeList> themeDefinitions,
                       std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> initStream,
                       std::shared_ptr<Theme::ThemeDefinition> bonusTheme,
                       Di::Optional<Theme::ThemeDebugOptions> debugOptions) {
    Theme::ThemePtr bonus = bonusTheme;
    if (!themeDefinitions || themeDefinitions->empty()) {
        // Nothing to draw from: only the bonus theme can be shown.
        Engine::Log::Error("No theme to draw from: levels keep the authored colours");
        SetObservable(_bonus.AsObservable().Select([bonus](Rx::Unit) { return bonus; }));
        return;
    }
    std::shared_ptr<const Theme::ThemeList> themes = themeDefinitions;
    // A generator of the stream's own, forked from the shared one without drawing from it: the
    // themes follow the run's seed and leave the game's other draws as they were.
    auto random = std::make_shared<Engine::Random>(Engine::Random::Shared());
    random->Seed(random->Next() ^ 0x7E4E5EEDull);
    auto drawn = [themes, random] {
        const int index = random->Range(0, static_cast<int>(themes->size()));
        return (*themes)[static_cast<std::size_t>(index)];
    };
    auto newLevels = Rx::AsObservable(initStream).Skip(1).Select([drawn](const auto&) { return drawn(); });
    auto bonuses = _bonus.AsObservable().Select([bonus](Rx::Unit) { return bonus; });
    Rx::Observable<Theme::ThemePtr> picks = Rx::Never<Theme::ThemePtr>();
    if (std::shared_ptr<Theme::ThemeDebugOptions> debug = debugOptions.Get()) {
        picks = Rx::EveryUpdate()
                    .Where([debug](std::int64_t) { return debug->ChangeTheme(); })
                    .Select([debug, themes](std::int64_t) {
                        debug->ClearChangeTheme();
                        const int count = static_cast<int>(themes->size());
                        // A negative pick counts from the end rather than leaving the list.
                        const int index = ((debug->TargetTheme() % count) + count) % count;
                        return (*themes)[static_cast<std::size_t>(index)];
                    });
    }
    SetObservable(Rx::Defer([drawn] { return Rx::Return(drawn()); }).Concat(newLevels.Merge(bonuses, picks)));
}
