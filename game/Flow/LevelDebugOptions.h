#pragma once

// The debug console's level option: choosing a target level raises the flag that the level flow
// consumes on its next frame, starting that level in catalogue order.
class LevelDebugOptions {
public:
    void SetTargetLevel(int targetLevel) {
        _targetLevel = targetLevel;
        _changeLevel = true;
    }
    bool ChangeLevel() const { return _changeLevel; }
    void ClearChangeLevel() { _changeLevel = false; }
    int TargetLevel() const { return _targetLevel; }

private:
    int _targetLevel = 0;
    bool _changeLevel = false;
};
