#pragma once

#include "engine/core/Component.h"
#include "rx/Subject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Audio {

// A sound that started: the clip's name and the object of the source that plays it.
struct SoundPlayed {
    std::string clip;
    std::string source;
};

// Plays the game's sound effects and music. One per process: the first manager created is the
// instance (and is meant to outlive scene changes); any other logs an error and stays idle.
// Nothing plays until Available is set (the sound setting drives it).
class SoundManager : public Engine::ComponentT<SoundManager> {
public:
    SoundManager() = default;
    SoundManager(std::vector<Engine::AudioSource*> efxSource, Engine::AudioSource* musicSource)
        : _efxSource(std::move(efxSource)), _musicSource(musicSource) {}
    // A copy is not the instance.
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    // The instance as T, or null before one exists.
    template <class T = SoundManager>
    static T* GetInstance() {
        return dynamic_cast<T*>(INSTANCE);
    }

    bool Available() const { return _available; }
    void SetAvailable(bool available) { _available = available; }

    // Plays the clip once on the first effect source that is free.
    void PlaySingle(const std::shared_ptr<const Engine::AudioClip>& clip);
    // Puts the clip on the music source and plays it.
    void PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip);
    Engine::AudioSource* MusicSource() const { return _musicSource; }

    // Every sound this manager starts, as it starts (what scripts and tests see of the sound).
    ::Rx::Observable<SoundPlayed> OnPlayed() const { return _played.AsObservable(); }

    // True for the instance: the scene loader keeps its object across scene changes.
    bool SurvivesSceneChanges() const { return INSTANCE == this; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Announce(const std::shared_ptr<const Engine::AudioClip>& clip, const Engine::AudioSource& source);

    std::vector<Engine::AudioSource*> _efxSource;
    Engine::AudioSource* _musicSource = nullptr;
    bool _available = false;
    ::Rx::Subject<SoundPlayed> _played;

    static SoundManager* INSTANCE;
};

}  // namespace Audio
