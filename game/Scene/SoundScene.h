#pragma once

#include "framework/Common/Settings/ISoundOutput.h"
#include "rx/CompositeDisposable.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Audio {
class SoundManager;
}
namespace Di {
class Container;
}
namespace Engine {
class AudioClip;
class AudioSource;
class Component;
}  // namespace Engine

class GameScene;
struct BuiltView;

// The game's sounds, one clip per cue, read from the content's sounds folder. A clip that cannot
// be read is left out with a warning: the game plays on without it.
struct SoundClips {
    using Clip = std::shared_ptr<const Engine::AudioClip>;
    Clip click, pop, hit, burst, explosion, launch, bounce, zone, collect, win, lose, music;

    static SoundClips Load(const std::filesystem::path& directory);
};

// The sound of the game scene: the sound manager with its effect sources and its music source,
// and what makes it play: the ball's hits, bounces, zones and collectibles, the bursts and
// explosions of the runtime, the launch, the buttons' clicks, a pop when a panel shows, the jingle
// of a won or lost level and a music loop under the menus (home and settings).
//
// The sound setting reaches it as the scene's ISoundAvailability: while off, nothing starts and
// the music stops. A cue that finds every effect source busy is dropped quietly, and the same clip
// starts at most once per frame.
class SoundScene : public Common::User::ISoundAvailability {
public:
    static constexpr int EffectSources = 8;

    SoundScene(GameScene& game, SoundClips clips);
    ~SoundScene() override;
    SoundScene(const SoundScene&) = delete;
    SoundScene& operator=(const SoundScene&) = delete;

    // Binds ISoundAvailability in the scene's context, and the wiring that listens to the level
    // flow and the views once the context starts.
    void Install(Di::Container& scene, const std::vector<BuiltView>& views);

    void SetAvailable(bool available) override;
    // Plays the clip on a free effect source, unless sound is off, every source is busy or the
    // clip already started this frame.
    void Play(const SoundClips::Clip& clip);
    // The view now shown: the music follows the menus, a panel pops in.
    void OnViewShown(int viewId);

    Audio::SoundManager& Manager() { return *_manager; }
    const SoundClips& Clips() const { return _clips; }

private:
    void BuildManager(GameScene& game);
    void UpdateMusic();

    SoundClips _clips;
    Audio::SoundManager* _manager = nullptr;
    std::vector<Engine::AudioSource*> _effects;
    Engine::AudioSource* _music = nullptr;
    std::vector<std::pair<int, Engine::Component*>> _panelSounds;  // view id → its pop
    Rx::CompositeDisposable _subscriptions;
    std::vector<std::pair<const Engine::AudioClip*, long long>> _startedInFrame;
    int _shownView = -1;
};
