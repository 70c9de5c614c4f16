#pragma once

// Reports that the last platform of the level is done.
class ILevelCompleteWrapper {
public:
    virtual ~ILevelCompleteWrapper() = default;
    virtual void Complete() = 0;
};
