#pragma once

// Reports that a shot ended without a clear and no ball is left.
class ILevelFailedWrapper {
public:
    virtual ~ILevelFailedWrapper() = default;
    virtual void Failed() = 0;
};
