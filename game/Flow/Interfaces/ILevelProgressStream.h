#pragma once

// The level runtime's view of the level progress: which platform is being played and how much of
// it is cleared. The stream that publishes the progress implements this.
class ILevelProgressStream {
public:
    virtual ~ILevelProgressStream() = default;

    // A platform was spawned; `current` is its index in the level.
    virtual void Start(int current) = 0;
    // Share of the current platform cleared, 0 to 1.
    virtual void Progress(float percent) = 0;
};
