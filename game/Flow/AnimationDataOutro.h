#pragma once

#include "framework/Common/Anim/AnimationData.h"
#include "game/Flow/IOutroAnimation.h"

// An end-of-game outro authored as an animation clip handle.
class AnimationDataOutro : public IOutroAnimation {
public:
    explicit AnimationDataOutro(Common::AnimationData data) : _data(std::move(data)) {}

    void Play() override {
        _data.Rewind();
        _data.Play();
    }
    bool IsPlaying() const override { return _data.IsPlaying(); }

private:
    Common::AnimationData _data;
};
