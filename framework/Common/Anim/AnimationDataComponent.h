#pragma once

#include "engine/core/Component.h"
#include "framework/Common/Anim/AnimationData.h"

namespace Common {

// A scene component that carries one authored animation handle.
class AnimationDataComponent : public Engine::ComponentT<AnimationDataComponent> {
public:
    AnimationDataComponent() = default;
    explicit AnimationDataComponent(AnimationData data) : _data(std::move(data)) {}

    const AnimationData& Data() const { return _data; }
    void SetData(AnimationData data) { _data = std::move(data); }

    // Rewinds first when asked, then plays.
    void Play(bool rewind);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    AnimationData _data;
};

}  // namespace Common
