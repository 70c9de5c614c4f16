/*
 * Turns what happens to the ball, the runtime, the level flow, the views and the buttons into
 * sound cues. Construction creates the audio sources and attaches two components: one hears the
 * ball's contacts, the other compares the runtime's counters once a frame. Install then binds this
 * object and a wiring object, which subscribes to the level and view streams when the container
 * initializes it. Apart from the music and the panels' pops, cues go through Play, which may drop
 * them. Changes of the sound setting and of the shown view both end in UpdateMusic, where the loop
 * is started or stopped.
 */
#include "game/Scene/SoundScene.h"

#include "di/Access.h"
#include "di/Container.h"
#include "di/Optional.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/Audio/SoundAnimationPlayer.h"
#include "framework/Audio/SoundManager.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/ViewConstants.h"
#include "game/Flow/ILevelCompleteStream.h"
#include "game/Flow/ILevelFailedStream.h"
#include "game/Objects/BounceWall.h"
#include "game/Objects/ContinuousTriggerBehaviour.h"
#include "game/Objects/ExplosionPool.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/ViewBuilder.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using ViewIds = ViewManager::ViewConstants;

// What the ball meets: level objects, bounce walls, zones and collectibles.
class BallSounds final : public Engine::ComponentT<BallSounds>,
                         public Engine::ICollisionListener,
                         public Engine::ITriggerListener {
public:
    // The pointer may be null on a default-constructed component; both contact handlers then do
    // nothing.
    explicit BallSounds(SoundScene* sounds = nullptr) : _sounds(sounds) {}

    void OnCollisionEnter(const Engine::Collision& collision) override {
        const Engine::GameObject* other = collision.gameObject;
        if (_sounds == nullptr || other == nullptr)
            return;
        // The wall test comes first, so a bounce wall that also sits on the object layer plays its
        // bounce and not the hit. Contacts with anything else stay silent.
        if (other->GetComponent<BounceWall>() != nullptr)
            _sounds->Play(_sounds->Clips().bounce);
        else if (other->Layer() == _objectLayer)
            _sounds->Play(_sounds->Clips().hit);
    }
    void OnTriggerEnter(Engine::Collider& other) override {
        if (_sounds == nullptr)
            return;
        const Engine::GameObject& object = other.GameObject();
        // The layer decides before the component does: an item trigger plays the collect sound
        // even if it also carries a continuous trigger.
        if (object.Layer() == _itemTriggerLayer)
            _sounds->Play(_sounds->Clips().collect);
        else if (object.GetComponent<ContinuousTriggerBehaviour>() != nullptr)
            _sounds->Play(_sounds->Clips().zone);
    }

protected:
    void Awake() override {
        // The layer names are resolved once here, so that a contact costs an integer comparison
        // and no lookup by name.
        const Engine::LayerRegistry& layers = Engine::LayerRegistry::Shared();
        _objectLayer = layers.NameToLayer(GameScene::ObjectLayer);
        _itemTriggerLayer = layers.NameToLayer(GameScene::ItemTriggerLayer);
    }

private:
    SoundScene* _sounds;
    int _objectLayer = -1;
    int _itemTriggerLayer = -1;
};

// What the runtime shows, seen once a frame: the launch, the bursts and the explosions.
class SoundCueWatcher final : public Engine::ComponentT<SoundCueWatcher> {
public:
    SoundCueWatcher() = default;
    SoundCueWatcher(SoundScene* sounds, GameScene* game) : _sounds(sounds), _game(game) {}

protected:
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

    void LateUpdate() override {
        if (_sounds == nullptr || _game == nullptr)
            return;
        // The cue plays on the change from not launched to launched. While the flag stays true
        // nothing repeats, and its fall to false arms the cue for the next launch.
        const bool launched = _game->Spawner().Launched();
        if (launched && !_launched)
            _sounds->Play(_sounds->Clips().launch);
        _launched = launched;

        const std::array<Engine::ParticleEmitter*, 4> bursts{&_game->PoufEffect(), &_game->Gain1Effect(),
                                                             &_game->Gain2Effect(), &_game->BallPoufEffect()};
        // The four totals are added up, so growth in any of them plays one burst. If the sum goes
        // from 120 to 150, one sound plays, whichever emitters added the 30. A smaller sum is
        // stored silently as the new baseline.
        std::int64_t emitted = 0;
        for (const Engine::ParticleEmitter* emitter : bursts)
            emitted += emitter->TotalEmitted();
        if (emitted > _emitted)
            _sounds->Play(_sounds->Clips().burst);
        _emitted = emitted;

        // A rise in the count plays the cue and a fall just lowers the baseline. Counts of 0, 2, 1
        // and 2 over four frames play it in the second and the fourth.
        const std::size_t explosions = _game->Explosions().Count();
        if (explosions > _explosions)
            _sounds->Play(_sounds->Clips().explosion);
        _explosions = explosions;
    }

private:
    SoundScene* _sounds = nullptr;
    GameScene* _game = nullptr;
    bool _launched = false;
    std::int64_t _emitted = 0;
    std::size_t _explosions = 0;
};

// The level flow's ends and the views' changes, heard once the scene's context starts.
// Not final: the container finds Init only on a class it can derive from.
class SoundCueWiring : public Di::IInitializable, public Rx::IDisposable {
public:
    void Initialize() override {
        // The callbacks keep a plain pointer. The shared one comes from Install and owns nothing,
        // so capturing it would not keep the scene alive either.
        SoundScene* sounds = _sounds.get();
        // The streams are optional: one that is not bound leaves its cue out and the others still
        // work.
        if (_complete)
            _subscriptions.Add(_complete->Subscribe(
                [sounds](const Common::LevelDesign::LevelStartData&) { sounds->Play(sounds->Clips().win); }));
        if (_failed)
            _subscriptions.Add(_failed->Subscribe([sounds](const Common::LevelDesign::LevelStartData&) {
                sounds->Play(sounds->Clips().lose);
            }));
        // Just the entering view is passed on, since the music and the pops depend on what is
        // shown and not on what left.
        if (_views)
            _subscriptions.Add(_views->Subscribe(
                [sounds](const ViewManager::ViewChangeData& change) { sounds->OnViewShown(change.viewIn); }));
    }
    void Dispose() override { _subscriptions.Dispose(); }

private:
    friend class Di::Access;
    // Only stores what the container hands in; subscribing waits for Initialize, which tests the
    // three streams for null.
    void Init(std::shared_ptr<SoundScene> sounds,
              Di::Optional<Common::LevelDesign::ILevelCompleteStream> complete,
              Di::Optional<Common::LevelDesign::ILevelFailedStream> failed,
              Di::Optional<ViewManager::IViewChangedStream> views) {
        _sounds = std::move(sounds);
        _complete = complete.Get();
        _failed = failed.Get();
        _views = views.Get();
    }

    std::shared_ptr<SoundScene> _sounds;
    std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> _complete;
    std::shared_ptr<Common::LevelDesign::ILevelFailedStream> _failed;
    std::shared_ptr<ViewManager::IViewChangedStream> _views;
    Rx::CompositeDisposable _subscriptions;
};

bool IsMenu(int viewId) {
    return viewId == ViewIds::Splash || viewId == ViewIds::Settings;
}

// Views whose panel pops in with a sound when they show.
bool PopsIn(int viewId) {
    return viewId == ViewIds::Settings || viewId == ViewIds::Popups;
}

}  // namespace

SoundClips SoundClips::Load(const std::filesystem::path& directory) {
    SoundClips clips;
    // Ties each file name to the field it fills: "hit" reads hit.wav into clips.hit. A new cue
    // needs a field, a row here and a larger array size.
    const std::array<std::pair<const char*, Clip*>, 12> files{{{"click", &clips.click},
                                                               {"pop", &clips.pop},
                                                               {"hit", &clips.hit},
                                                               {"burst", &clips.burst},
                                                               {"explosion", &clips.explosion},
                                                               {"launch", &clips.launch},
                                                               {"bounce", &clips.bounce},
                                                               {"zone", &clips.zone},
                                                               {"collect", &clips.collect},
                                                               {"win", &clips.win},
                                                               {"lose", &clips.lose},
                                                               {"music", &clips.music}}};
    for (const auto& [name, clip] : files) {
        // A failed read leaves the field null, and both Play and UpdateMusic take a null clip as
        // nothing to play.
        auto loaded = Engine::AudioClip::LoadWav(directory / (std::string(name) + ".wav"));
        if (loaded)
            *clip = std::move(loaded).Value();
        else
            Engine::Log::WarningFormat("The sound {0} is left out: {1}", name, loaded.Error());
    }
    return clips;
}

SoundScene::SoundScene(GameScene& game, SoundClips clips) : _clips(std::move(clips)) {
    BuildManager(game);
}

SoundScene::~SoundScene() {
    // The click callbacks capture this, so they must end before the object does.
    _subscriptions.Dispose();
}

void SoundScene::BuildManager(GameScene& game) {
    Engine::GameObject& object = game.Scene().CreateGameObject("Sound");
    // One object per source, so that a played sound names the source it took.
    for (int i = 0; i < EffectSources; ++i) {
        Engine::GameObject& source =
            game.Scene().CreateGameObject("Effects" + std::to_string(i + 1), &object.Transform());
        // The scene's objects own the sources; the list holds plain pointers, which Play and
        // OnViewShown use to look for a free one.
        _effects.push_back(&source.AddComponent<Engine::AudioSource>());
    }
    // The music source stays out of the effects list, so a running loop never makes an effect
    // source look busy.
    Engine::GameObject& music = game.Scene().CreateGameObject("Music", &object.Transform());
    _music = &music.AddComponent<Engine::AudioSource>();
    _music->SetLoop(true);
    _manager = &object.AddComponent<Audio::SoundManager>(_effects, _music);
    // This component and the watcher below keep a plain pointer to this object, so it must stay at
    // its address and outlive their callbacks.
    game.Player().GameObject().AddComponent<BallSounds>(this);
    object.AddComponent<SoundCueWatcher>(this, &game);
}

void SoundScene::Install(Di::Container& scene, const std::vector<BuiltView>& views) {
    // The scene outlives its context: the container only borrows this.
    std::shared_ptr<SoundScene> borrowed(std::shared_ptr<void>(), this);
    // Both bindings give out this same object, so the sound setting switches the very scene that
    // the cues play through.
    scene.Bind<Common::User::ISoundAvailability>().FromInstance(
        std::shared_ptr<Common::User::ISoundAvailability>(borrowed));
    scene.Bind<SoundScene>().FromInstance(borrowed);
    // Nothing else asks for the wiring, so it has to be created without being requested; otherwise
    // no win, lose or view cue would ever be heard.
    scene.Bind<SoundCueWiring>().AsSingle().NonLazy();
    for (const BuiltView& view : views) {
        for (const auto& [name, element] : view.elements) {
            if (auto* button = element->GetComponent<Common::UI::AnimationPreClickButton>())
                _subscriptions.Add(
                    Common::UI::ClicksOf(*button).Subscribe([this](Rx::Unit) { Play(_clips.click); }));
        }
        if (PopsIn(view.id) && view.root != nullptr) {
            auto& pop = view.root->AddComponent<Audio::SoundAnimationPlayer>(_clips.pop);
            // The pop waits disabled until OnViewShown switches it on for its view.
            pop.SetEnabled(false);
            _panelSounds.emplace_back(view.id, &pop);
        }
    }
}

void SoundScene::SetAvailable(bool available) {
    // The manager's flag is set first because UpdateMusic reads it back to decide whether the loop
    // may run.
    _manager->SetAvailable(available);
    UpdateMusic();
}

void SoundScene::Play(const SoundClips::Clip& clip) {
    if (!clip || !_manager->Available())
        return;
    const long long frame = Engine::Time::FrameCount();
    // Entries of earlier frames are dropped first, so the list holds just the clips started in
    // this frame and stays short. Clips are told apart by address.
    std::erase_if(_startedInFrame, [frame](const auto& started) { return started.second != frame; });
    if (std::any_of(_startedInFrame.begin(), _startedInFrame.end(),
                    [&clip](const auto& started) { return started.first == clip.get(); }))
        return;
    // Tested before the clip is recorded: a cue dropped because all sources are busy is not
    // remembered, so a later call in the same frame may still start it.
    if (std::none_of(_effects.begin(), _effects.end(),
                     [](const Engine::AudioSource* source) { return !source->IsPlaying(); }))
        return;
    _startedInFrame.emplace_back(clip.get(), frame);
    _manager->PlaySingle(clip);
}

void SoundScene::OnViewShown(int viewId) {
    // Stored before the update below, which reads it to tell whether a menu is showing.
    _shownView = viewId;
    UpdateMusic();
    // The pops do not go through Play, so the search for a free source is repeated here, once for
    // all panels.
    const bool sourceFree =
        std::any_of(_effects.begin(), _effects.end(),
                    [](const Engine::AudioSource* source) { return !source->IsPlaying(); });
    for (auto& [id, pop] : _panelSounds) {
        if (id != viewId || !sourceFree)
            continue;
        // Switched off first, because a pop left on from an earlier showing would otherwise be
        // asked for the state it already has.
        pop->SetEnabled(false);
        pop->SetEnabled(true);
    }
}

void SoundScene::UpdateMusic() {
    // Comparing the wish with the source's state makes repeated calls harmless: going from Splash
    // to Settings leaves the loop running instead of restarting it.
    const bool wanted = _manager->Available() && IsMenu(_shownView) && _clips.music;
    if (wanted && !_music->IsPlaying())
        _manager->PlayMusic(_clips.music);
    else if (!wanted && _music->IsPlaying())
        _music->Stop();
}
