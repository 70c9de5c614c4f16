#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Theme/IThemeChangedStream.h"

#include <memory>

namespace Theme {

// One theme drawn at random for the whole run, replayed to every subscriber: for scenes that do
// not change themes with the levels.
class UniqueThemeStream : public Common::Rx::RepeatableStream<ThemePtr>, public IThemeChangedStream {
public:
    using Common::Rx::RepeatableStream<ThemePtr>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ThemeList> themeDefinitions);
};

}  // namespace Theme
