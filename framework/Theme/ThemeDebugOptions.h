#pragma once

namespace Theme {

// The debug console's theme option: picking a theme raises the flag that the theme stream
// consumes on its next frame.
class ThemeDebugOptions {
public:
    void SelectTheme(int targetTheme) {
        _targetTheme = targetTheme;
        _changeTheme = true;
    }
    bool ChangeTheme() const { return _changeTheme; }
    void ClearChangeTheme() { _changeTheme = false; }
    int TargetTheme() const { return _targetTheme; }

private:
    int _targetTheme = 0;
    bool _changeTheme = false;
};

}  // namespace Theme
