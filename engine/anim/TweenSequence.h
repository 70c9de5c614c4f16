#pragma once

#include "engine/anim/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {

// A timeline of tweens and callbacks, each at its own time from the start of the sequence.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    void Insert(float at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(float at, std::function<void()> callback);

protected:
    void Apply(float elapsed) override;

private:
    struct Entry {
        float at;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Entry> _entries;  // by time, in insertion order for equal times
};

}  // namespace Detail

// A handle on a sequence: tweens run at their times, callbacks fire once when their time is
// reached (in time order), and the sequence completes after the last of them. Inserted tweens
// stop running on their own; they still end with their objects.
class TweenSequence {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<Detail::SequenceCore> core) : _core(std::move(core)) {}

    TweenSequence& Insert(float at, const Tween& tween);
    TweenSequence& InsertCallback(float at, std::function<void()> callback);

    // The sequence as a tween (kill it, wait for it, set its clock).
    Tween AsTween() const { return Tween(_core); }

private:
    std::shared_ptr<Detail::SequenceCore> _core;
};

}  // namespace Engine
