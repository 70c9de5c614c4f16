#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Theme/IThemeChangedStream.h"
#include "framework/Theme/ThemeDebugOptions.h"
#include "game/Flow/Interfaces/IBonusThemeTrigger.h"
#include "rx/Subject.h"

#include <memory>

// The game's theme: one drawn at random at start, another at every level initialisation after
// the first, the bonus theme while a bonus platform is played, and the debug console's pick.
// Replays the current theme to late subscribers.
class ThemeStream : public Common::Rx::RepeatableStream<Theme::ThemePtr>,
                    public Theme::IThemeChangedStream,
                    public IBonusThemeTrigger {
public:
    using Common::Rx::RepeatableStream<Theme::ThemePtr>::Subscribe;

    void BonusTheme() override { _bonus.OnNext(Rx::Unit{}); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Theme::ThemeList> themeDefinitions,
              std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> initStream,
              std::shared_ptr<Theme::ThemeDefinition> bonusTheme,
              Di::Optional<Theme::ThemeDebugOptions> debugOptions);

    const Rx::Subject<Rx::Unit> _bonus;
};
