#pragma once

// A screen animation the level runtime starts (the strike and bonus animations). The animation
// component implements it.
class IPlayableAnimation {
public:
    virtual ~IPlayableAnimation() = default;
    // Plays from the start when rewind, otherwise from where it is.
    virtual void Play(bool rewind = true) = 0;
};
