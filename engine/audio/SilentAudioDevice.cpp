/*
 * Simulates playback by the clock: no sound is made, but each Play with a clip is recorded and
 * gets a voice that ends once the clip's length has passed in unscaled time.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace Engine {

int SilentAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip)
        return 0;
    const double now = Time::UnscaledTime();
    _played.push_back({clip->Name(), volume, _masterVolume, loop, now});
    // Finished voices are dropped as new ones start, so the list stays as long as what plays.
    std::erase_if(_voices, [this](const Voice& v) { return !IsPlaying(v.id); });
    const int id = NextVoice();
    // A 2-second clip started at 10.0 gets the end time 12.0, and IsPlaying is false from exactly
    // then on. A loop has no finite end, so only Stop finishes it.
    _voices.push_back({id, loop ? std::numeric_limits<double>::infinity() : now + clip->Length(), false});
    return id;
}

void SilentAudioDevice::Stop(int voice) {
    for (auto& v : _voices)
        if (v.id == voice)
            v.stopped = true;
}

bool SilentAudioDevice::IsPlaying(int voice) const {
    const double now = Time::UnscaledTime();
    for (const auto& v : _voices)
        if (v.id == voice)
            return !v.stopped && now < v.endTime;
    return false;
}

// A voice's volume has no effect on its timing, and the record in _played keeps the value given to
// Play.
void SilentAudioDevice::SetVolume(int, float) {}

std::size_t SilentAudioDevice::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [this](const Voice& v) { return IsPlaying(v.id); }));
}

}  // namespace Engine
