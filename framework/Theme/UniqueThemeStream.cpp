/*
 * Draws one theme as Init runs and hands it to every subscriber; without themes the stream emits
 * nothing.
 */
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
    const int index = Engine::Random::Shared().Range(0, static_cast<int>(themeDefinitions->size()));
    // Never keeps the stream open: Return alone would complete right after the theme.
    SetObservable(
        ::Rx::Return((*themeDefinitions)[static_cast<std::size_t>(index)]).Concat(::Rx::Never<ThemePtr>()));
}

}  // namespace Theme
