/*
 * Reads the camera framings from JSON and turns them into what the camera tool works with.
 * FromFile loads the text and FromText parses it through the Read helpers, which share one
 * JsonReader that holds the error. Install then makes a disabled preset camera for the board and
 * one for each framing, pairs the presets with the built views by name, and passes the list to a
 * CameraTool that is enabled once its injection succeeds.
 */
#include "game/Scene/CameraScene.h"

#include "di/Container.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/CameraTool.h"
#include "game/Scene/ViewBuilder.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using Json = Engine::JsonReader::Json;

// An empty name keeps the ease already in `out`, so the tween's own default stands. An unknown
// name fails with the path of the member, which tells where in the file it is.
bool ReadEase(Engine::JsonReader& reader, const Json& node, const std::string& path, const char* name,
              Engine::Ease& out) {
    std::string text;
    if (!reader.Read(node, path, name, text))
        return false;
    if (text.empty())
        return true;
    auto ease = Engine::ParseEase(text);
    if (!ease)
        return reader.Fail(Engine::JsonReader::Member(path, name), ease.Error());
    out = ease.Value();
    return true;
}

// Members are written into `out` as they are read, so after a failure it may be half filled;
// FromText then drops the whole result.
bool ReadTween(Engine::JsonReader& reader, const Json& node, const std::string& path,
               CameraFramings::Tween& out) {
    if (!reader.Read(node, path, "duration", out.duration) ||
        !ReadEase(reader, node, path, "moveEase", out.moveEase) ||
        !ReadEase(reader, node, path, "rotationEase", out.rotationEase))
        return false;
    if (out.duration < 0.0f || out.duration > 10.0f)
        return reader.Fail(Engine::JsonReader::Member(path, "duration"), "expected seconds, 0 to 10");
    return true;
}

// The chain stops at the first failure. Views and offset are required, while lookAt and the
// tween's members fall back on the defaults of the struct.
bool ReadFraming(Engine::JsonReader& reader, const Json& node, const std::string& path,
                 CameraFramings::Framing& out) {
    // The tween's members sit directly in the framing's object, so their names belong in this list
    // as well; a new tween member has to be added here and in the board's list.
    if (!reader.ExpectObject(node, path,
                             {"views", "offset", "lookAt", "duration", "moveEase", "rotationEase"}) ||
        !reader.Require(node, path, "views", out.views) ||
        !reader.Require(node, path, "offset", out.offset) || !reader.Read(node, path, "lookAt", out.lookAt) ||
        !ReadTween(reader, node, path, out.tween))
        return false;
    if (out.views.empty())
        return reader.Fail(Engine::JsonReader::Member(path, "views"), "expected at least one view");
    // The same point twice would leave LookRotation a zero vector to normalize, which has no
    // direction.
    if (glm::length(out.lookAt - out.offset) < 1e-3f)
        return reader.Fail(Engine::JsonReader::Member(path, "lookAt"), "must differ from the offset");
    return true;
}

// A camera that is never drawn: only its transform and clip planes are read.
Engine::Camera& Preset(Engine::Transform& pivot, const char* name, const glm::vec3& offset,
                       const glm::quat& rotation, const Engine::Camera& like) {
    // A child of the pivot, so the offset and rotation are in the pivot's space and the preset
    // follows it.
    Engine::GameObject& object = pivot.GameObject().Scene().CreateGameObject(name, &pivot);
    object.Transform().SetLocalPosition(offset);
    object.Transform().SetLocalRotation(rotation);
    // Taken from the game's camera, so a preset starts with the same clip planes.
    Engine::CameraSettings settings = like.Settings();
    auto& camera = object.AddComponent<Engine::Camera>(settings);
    camera.SetEnabled(false);
    return camera;
}

}  // namespace

// Gives pitch and yaw without roll. From offset (0, 3, -4) to a lookAt of (0, 0, 0), the direction
// is (0, -0.6, 0.8), so the pitch is about 36.9 degrees, positive for looking down, and the yaw is
// 0. The two points must differ, which ReadFraming checks for those from a file.
glm::quat CameraFramings::LookRotation(const glm::vec3& offset, const glm::vec3& lookAt) {
    // Rounding can leave a normalized component slightly past 1, where asin gives NaN; hence the
    // clamp below.
    const glm::vec3 look = glm::normalize(lookAt - offset);
    return Engine::Transform::EulerToQuaternion({glm::degrees(std::asin(std::clamp(-look.y, -1.0f, 1.0f))),
                                                 glm::degrees(std::atan2(look.x, look.z)), 0.0f});
}

Engine::Result<CameraFramings> CameraFramings::FromText(std::string_view text, std::string_view source) {
    using R = Engine::Result<CameraFramings>;
    auto json = Engine::ParseJsonDocument(text, source);
    if (!json)
        return R::Failure(json.Error());
    Engine::JsonReader reader{std::string(source)};
    CameraFramings framings;
    const Json& root = json.Value();
    // Both sections are optional: an empty object gives the default board tween and no framings.
    // The results of the helpers are not tested here because the reader keeps the failure, and Ok
    // is asked at the end.
    if (reader.ExpectObject(root, "", {"board", "framings"})) {
        if (const Json* board = Engine::JsonReader::Find(root, "board");
            board != nullptr &&
            reader.ExpectObject(*board, "board", {"duration", "moveEase", "rotationEase"}))
            ReadTween(reader, *board, "board", framings.board);
        // A failure in the board section skips the list, so the error reported is the first one.
        if (const Json* list = Engine::JsonReader::Find(root, "framings"); list != nullptr && reader.Ok())
            reader.ParseArray(*list, "framings", framings.framings,
                              [&reader](const Json& node, const std::string& at, Framing& out) {
                                  return ReadFraming(reader, node, at, out);
                              });
    }
    if (!reader.Ok())
        return R::Failure(reader.Error());
    return R::Success(std::move(framings));
}

Engine::Result<CameraFramings> CameraFramings::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Engine::Result<CameraFramings>::Failure(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The path goes along as the source, so that a parse error can name the file.
    return FromText(text.str(), file.string());
}

// The camera must already stand in its board pose, as that pose is copied here as the framing to
// come back to.
CameraScene::Built CameraScene::Install(GameScene& game, const std::vector<BuiltView>& views,
                                        const CameraFramings& framings, Di::Container& container) {
    Built built;
    Engine::Camera& camera = game.Camera();
    Engine::Transform& pivot = game.CameraCenter();
    const Engine::Transform& pose = camera.Transform();
    // The pose is copied in local terms, so it is the same place in the world as long as the
    // camera hangs from the same pivot.
    built.boardPreset = &Preset(pivot, "BoardFraming", pose.LocalPosition(), pose.LocalRotation(), camera);
    // Finds the first built view of that name that has a root with a ViewBehaviour; entries
    // lacking either are passed over.
    auto viewOf = [&views](const std::string& name) -> const ViewManager::ViewBehaviour* {
        for (const BuiltView& view : views)
            if (view.name == name && view.root != nullptr)
                if (auto* behaviour = view.root->GetComponent<ViewManager::ViewBehaviour>())
                    return behaviour;
        return nullptr;
    };
    const CameraFramings::Tween& back = framings.board;
    CameraViewData board{viewOf("Gameboard"), built.boardPreset, back.duration, back.moveEase,
                         back.rotationEase};
    // The paused board keeps the board's framing.
    CameraViewData paused = board;
    paused.view = viewOf("Pause");
    // The board and the pause come first, followed by the framings in the order of the file.
    std::vector<CameraViewData> positions{board, paused};
    for (const CameraFramings::Framing& framing : framings.framings) {
        Engine::Camera& preset = Preset(pivot, "ViewFraming", framing.offset,
                                        CameraFramings::LookRotation(framing.offset, framing.lookAt), camera);
        // One preset serves all the views of its framing, and it is listed even if none of their
        // names is found.
        built.presets.push_back(&preset);
        for (const std::string& name : framing.views) {
            const ViewManager::ViewBehaviour* view = viewOf(name);
            if (view == nullptr) {
                // An unknown name costs its own entry alone; the framing's other views are still
                // added.
                Engine::Log::WarningFormat("The camera framings name no view {0}", name);
                continue;
            }
            positions.push_back(
                {view, &preset, framing.tween.duration, framing.tween.moveEase, framing.tween.rotationEase});
        }
    }
    // Held inactive until the tool has the view changes: it starts framing when it is enabled.
    Engine::GameObject& holder = game.Scene().CreateGameObject("CameraTool");
    holder.SetActive(false);
    built.tool = &holder.AddComponent<CameraTool>(&camera, board, std::move(positions));
    // If the injection fails, the holder stays inactive and the tool does not start, though
    // `built.tool` still points to it.
    if (container.Inject(*built.tool))
        holder.SetActive(true);
    return built;
}
