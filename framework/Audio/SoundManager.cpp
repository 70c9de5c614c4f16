/*
 * Plays effects on a pool of sources and music on a single one, and reports each started clip to
 * observers. Awake claims the shared instance pointer; OnDestroy and the destructor both give it
 * up, each only if this object holds it, so an idle second manager cannot clear it.
 */
#include "framework/Audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Audio {

SoundManager* SoundManager::INSTANCE = nullptr;

// Observers of the original are not carried over: the copy starts with its own empty subject.
SoundManager::SoundManager(const SoundManager& other)
    : Engine::ComponentT<SoundManager>(other),
      _efxSource(other._efxSource),
      _musicSource(other._musicSource),
      _available(other._available) {}

SoundManager::~SoundManager() {
    if (INSTANCE == this)
        INSTANCE = nullptr;
}

void SoundManager::Awake() {
    if (INSTANCE == nullptr) {
        INSTANCE = this;
        return;
    }
    if (INSTANCE != this)
        Engine::Log::Error("Multiple SoundManager not allowed");
}

void SoundManager::OnDestroy() {
    if (INSTANCE == this)
        INSTANCE = nullptr;
}

void SoundManager::PlaySingle(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (!_available)
        return;
    // Sources are tried in list order; when all are null or busy the clip is dropped, not queued.
    for (Engine::AudioSource* source : _efxSource) {
        if (source == nullptr || source->IsPlaying())
            continue;
        source->SetClip(clip);
        source->Play();
        Announce(clip, *source);
        return;
    }
    Engine::Log::Warning("Cannot find availabble audioSource, maybe you should add 1");
}

void SoundManager::PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (!_available || _musicSource == nullptr)
        return;
    _musicSource->SetClip(clip);
    _musicSource->Play();
    Announce(clip, *_musicSource);
}

void SoundManager::Announce(const std::shared_ptr<const Engine::AudioClip>& clip,
                            const Engine::AudioSource& source) {
    if (clip && _played.HasObservers())
        _played.OnNext({clip->Name(), source.GameObject().Name()});
}

// The copy constructor took the original's source pointers; the map replaces them here.
void SoundManager::OnCloned(const Engine::CloneMap& map) {
    for (auto& source : _efxSource)
        source = map.Remap(source);
    _musicSource = map.Remap(_musicSource);
}

}  // namespace Audio
