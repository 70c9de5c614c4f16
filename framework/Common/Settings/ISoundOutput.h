#pragma once

namespace Common::User {

// Where the sound setting takes effect. The engine's audio listener (its global volume) and the
// sound manager implement these; the sound toggle applies the setting to whichever is bound.
class IListenerVolume {
public:
    virtual ~IListenerVolume() = default;
    // 0 mutes every sound the game plays, 1 is full volume.
    virtual void SetGlobalVolume(float volume) = 0;
};

class ISoundAvailability {
public:
    virtual ~ISoundAvailability() = default;
    virtual void SetAvailable(bool available) = 0;
};

}  // namespace Common::User
