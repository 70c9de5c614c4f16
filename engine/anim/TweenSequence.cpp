/*
 * Runs tweens and callbacks along one timeline. Inserting keeps the entries sorted by time and
 * extends the duration, and each move of the sequence walks the entries that are due. Inserted
 * tweens are driven through MoveTo, so they follow the sequence's clock instead of their own.
 */
#include "engine/anim/TweenSequence.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace Detail {

SequenceCore::SequenceCore() : TweenCore(0.0f, nullptr, nullptr) {
    _ease = Ease::Linear;
}

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    if (!tween)
        return;
    at = std::isfinite(at) && at > 0.0f ? at : 0.0f;
    tween->SetAdopted(true);
    // A tween at 1 with delay 0.5 and duration 2 needs 3.5 seconds. Both are read now, so set the
    // delay before inserting.
    _duration = std::max(_duration, at + tween->Delay() + tween->Duration());
    auto position = std::upper_bound(_entries.begin(), _entries.end(), at,
                                     [](float time, const Entry& entry) { return time < entry.at; });
    _entries.insert(position, {at, std::move(tween), nullptr});
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    at = std::isfinite(at) && at > 0.0f ? at : 0.0f;
    _duration = std::max(_duration, at);
    auto position = std::upper_bound(_entries.begin(), _entries.end(), at,
                                     [](float time, const Entry& entry) { return time < entry.at; });
    _entries.insert(position, {at, nullptr, std::move(callback)});
}

void SequenceCore::Apply(float elapsed) {
    for (std::size_t i = 0; i < _entries.size() && Active(); ++i) {
        Entry& entry = _entries[i];
        // Entries are sorted by time, so none after this one is due either.
        if (entry.at > elapsed)
            break;
        if (entry.tween) {
            // MoveTo knows nothing of the delay, so it is subtracted here: at 1 with delay 0.5, an
            // elapsed 2 gives 0.5.
            const float local = elapsed - entry.at - entry.tween->Delay();
            if (entry.tween->Active() && local >= 0.0f)
                entry.tween->MoveTo(local);
        } else if (!entry.fired) {
            // Each move walks the list from the front again; this flag keeps the callback from
            // running twice.
            entry.fired = true;
            if (entry.callback)
                entry.callback();
        }
    }
}

}  // namespace Detail

TweenSequence& TweenSequence::Insert(float at, const Tween& tween) {
    if (_core)
        _core->Insert(at, tween.Core());
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
    if (_core)
        _core->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace Engine
