#pragma once

namespace Di {

// An object the container initialises once every eager instance of its container exists and is
// injected: the place to subscribe to what the injection method prepared.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Di
