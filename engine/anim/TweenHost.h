#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {

// Runs the tweens of one object, every Update, each on its own clock. It is added to the object
// by the first tween that targets it; destroying the object kills its tweens (no completion
// callbacks). While the object is inactive its tweens wait. Tweens are not cloned with objects.
class TweenHost : public Component {
public:
    TweenHost() = default;
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    // The host of `object`, added when it has none.
    static TweenHost& Of(Engine::GameObject& object);

    void Add(std::shared_ptr<Detail::TweenCore> tween);
    // Active tweens, waiting ones and those run by sequences included.
    std::size_t ActiveCount() const;
    void KillAll(bool complete = false);

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
};

}  // namespace Engine
