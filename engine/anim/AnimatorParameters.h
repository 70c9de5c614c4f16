#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Named integer, float and bool values that animation-state behaviours read and write, kept on
// the animated object. An unknown name reads as 0 / false.
class AnimatorParameters : public ComponentT<AnimatorParameters> {
public:
    AnimatorParameters() = default;

    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);

private:
    std::map<std::string, int, std::less<>> _integers;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, bool, std::less<>> _bools;
};

// Something attached to a clip of an Animation that runs when the clip starts playing (the
// animator "enters its state"), with the parameters of the animated object.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(AnimatorParameters& parameters) = 0;
};

}  // namespace Engine
