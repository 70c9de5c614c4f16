#pragma once

#include <cstdint>

// Reports that the last platform of the level is done, with the points the level earned.
class ILevelCompleteWrapper {
public:
    virtual ~ILevelCompleteWrapper() = default;
    virtual void Complete(std::int32_t levelScore) = 0;
    void Complete() { Complete(0); }
};
