#pragma once

#include "engine/anim/AnimatorParameters.h"

#include <string>

namespace Common {

// An animation-state behaviour: when its state is entered, the integer parameter `key` of the
// animated object grows by `addValue`.
class IntegerOperation : public Engine::StateMachineBehaviour {
public:
    IntegerOperation(std::string key, int addValue) : _key(std::move(key)), _addValue(addValue) {}

    const std::string& Key() const { return _key; }
    int AddValue() const { return _addValue; }

    void OnStateEnter(Engine::AnimatorParameters& parameters) override {
        parameters.SetInteger(_key, parameters.GetInteger(_key) + _addValue);
    }

private:
    std::string _key;
    int _addValue;
};

// Carries the name of an animator integer; nothing in the game acts on it.
class DecreaseAnimatorInteger : public Engine::ComponentT<DecreaseAnimatorInteger> {
public:
    DecreaseAnimatorInteger() = default;
    explicit DecreaseAnimatorInteger(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

private:
    std::string _key;
};

}  // namespace Common
