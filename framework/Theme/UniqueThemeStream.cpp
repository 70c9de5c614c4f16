#include "framework/Theme/UniqueThemeStream.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rx/Observable.h"

namespace Theme {

void UniqueThemeStream::Init(std::shared_ptr<ThemeList> themeDefinitions) {
    if (!themeDefinitions || themeDefinitions->empty()) {
        Engine::Log::Error("No theme to draw from: the scene keeps its authored colours");
        SetObservable(::Rx::Never<ThemePtr>());
        return;
    }
    // Forked from the shared generator without drawing from it: the theme follows the run's seed
    // and leaves the game's other draws as they were.
    Engine::Random random = Engine::Random::Shared();
    random.Seed(random.Next() ^ 0x7E4E5EEDull);
    const int index = random.Range(0, static_cast<int>(themeDefinitions->size()));
    SetObservable(
        ::Rx::Return((*themeDefinitions)[static_cast<std::size_t>(index)]).Concat(::Rx::Never<ThemePtr>()));
}

}  // namespace Theme
