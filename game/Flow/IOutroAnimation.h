#pragma once

// An authored outro of the end-of-game screens: an animation player and the clip to play on it.
class IOutroAnimation {
public:
    virtual ~IOutroAnimation() = default;
    // Rewinds the player, then plays the clip (the player's default one when none is named).
    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;
};
