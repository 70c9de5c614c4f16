#pragma once

#include "di/Installer.h"
#include "framework/Theme/ThemeDefinition.h"

namespace Theme {

// The themes of a scene: binds `collections` as the scene's list of themes and a fresh composite
// disposable; with `useSimpleTheme`, also the UniqueThemeStream (one theme for the whole run) as
// IThemeChangedStream and as itself, created at once. A scene whose theme follows its levels
// binds its own IThemeChangedStream and leaves `useSimpleTheme` off.
class ThemeInstaller : public Di::Installer {
public:
    ThemeList collections;
    bool useSimpleTheme = false;

    void InstallBindings(Di::Container& container) override;
};

}  // namespace Theme
