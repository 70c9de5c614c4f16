#pragma once

#include "framework/Theme/ThemeDefinition.h"
#include "rx/IObservable.h"

namespace Theme {

// The current theme, replayed to every new subscriber, then each change.
class IThemeChangedStream : public virtual ::Rx::IObservable<ThemePtr> {};

}  // namespace Theme
