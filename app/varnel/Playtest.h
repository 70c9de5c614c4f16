#pragma once

#include "engine/core/Result.h"
#include "engine/render/PointerEventData.h"
#include "engine/window/IInputListener.h"
#include "game/Bot/Bot.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/LevelDefinition.h"
#include "game/Level/PhysicConfig.h"
#include "game/Runtime/SceneBootstrap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class FrameLoop;
class GameObject;
class Scene;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Varnel {

struct PlaytestSettings {
    std::filesystem::path contentDirectory;
    std::string platform;       // catalogue name: its path under levels/ without ".json"
    bool watch = false;         // reload when a file under the content folder changes
    int watchEveryFrames = 10;  // frames between two looks at the content folder
    int balls = 99;             // the budget of one play of the platform
};

// A designer's playtest: one platform alone, ready to shoot, with the game's scene, templates
// and tuning. Keys: R plays it again, M plays its mirror image (M again: the original), B lets
// the bot take the next shot. Watching, an edit of any file of the content folder reloads the
// tuning, the templates and the platform; a file that does not load keeps the last good platform
// playing and shows its error (file and member) on screen until a good edit.
class Playtest : public Engine::IInputListener {
public:
    // Told when the scene played is replaced by another (a reload), after the frame loop has been
    // moved onto the new one: whatever draws the old scene must draw the new one.
    using SceneChanged = std::function<void(Engine::Scene& scene)>;

    // Fails, with the loaders' error, when the platform cannot be played at all.
    static Engine::Result<std::unique_ptr<Playtest>> Create(const PlaytestSettings& settings);
    ~Playtest() override;
    Playtest(const Playtest&) = delete;
    Playtest& operator=(const Playtest&) = delete;

    // Adds the scene and the playtest's hooks to the loop; Detach removes them.
    void Attach(Engine::FrameLoop& loop, SceneChanged sceneChanged = {});
    void Detach();

    void OnPointerEvent(const Engine::PointerEvent& event) override;
    void OnBackKey() override {}
    void OnLetterKey(char key) override;

    // At the end of the frame: the same platform again, fresh.
    void Restart();
    // At the end of the frame: the mirror image (or back to the original), fresh.
    void ToggleMirror();
    // The bot takes the next shot, as soon as the ball is ready.
    void BotTakesNextShot() { _botShotPending = true; }

    Engine::Scene& Scene();
    GameScene& Game() { return *_scene.game; }
    bool Mirrored() const { return _mirrored; }
    // The level objects of the platform being played, as spawned.
    int ObjectCount() const { return _objectCount; }
    // Reloads so far (a restart counts as one).
    int Loads() const { return _loads; }
    // The last load's error ("" after a good one): what the screen shows.
    const std::string& Error() const { return _error; }

private:
    struct Recorder;
    struct Content {
        PhysicConfig physics;
        ColorPropagationConfig colors;
        TemplateSet templates;
        std::shared_ptr<LevelDefinition> platform;
    };

    explicit Playtest(const PlaytestSettings& settings);
    Engine::Result<Content> LoadContent() const;
    // Builds a scene for `content` and plays its platform on it; the old scene goes.
    void Play(std::unique_ptr<Content> content);
    void ShowError(std::string error);
    // Whether a file under the content folder was added, removed or changed since the last look.
    bool ContentChanged();
    void EndOfFrame();
    void BeforeUpdate();

    PlaytestSettings _settings;
    std::unique_ptr<Content> _content;  // the last good content, which the scene plays
    BootstrappedScene _scene;
    std::shared_ptr<Recorder> _recorder;
    Engine::UI::Text* _status = nullptr;
    Engine::FrameLoop* _loop = nullptr;
    SceneChanged _sceneChanged;
    std::vector<int> _hooks;
    std::map<std::string, std::pair<std::int64_t, std::uintmax_t>> _stamps;  // file: time, size
    std::int64_t _frames = 0;
    bool _mirrored = false;
    bool _restartPending = false;
    bool _botShotPending = false;
    int _objectCount = 0;
    int _loads = 0;
    std::string _error;
    Bot _bot;
    std::vector<Engine::GameObject*> _scratch;
    std::map<int, Engine::PointerEventData> _touches;  // per pointer that is down
};

}  // namespace Varnel
