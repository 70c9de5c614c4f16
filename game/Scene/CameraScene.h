#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Result.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Di {
class Container;
}
namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

class CameraTool;
class GameScene;
struct BuiltView;

// The camera's framing per view as authored in content/ui/layout/cameras.json: the board keeps
// the pose the board framing fits per platform, the menus and the end screens look at the scene
// from their own place around the camera pivot.
struct CameraFramings {
    struct Tween {
        float duration = 0.6f;  // s
        Engine::Ease moveEase = Engine::Ease::InOutQuad;
        Engine::Ease rotationEase = Engine::Ease::InOutQuad;
    };
    struct Framing {
        std::vector<std::string> views;  // view names ("Splash", "EndOfGame"...)
        glm::vec3 offset{0.0f};          // the camera's place from the pivot, world units
        glm::vec3 lookAt{0.0f};          // what it looks at, from the pivot
        Tween tween;
    };

    Tween board;  // back to the board's pose, for the board and every view not listed
    std::vector<Framing> framings;

    static constexpr const char* RelativePath = "ui/layout/cameras.json";

    // "<source>: <member path>: <what>" for a bad document; an unknown member is an error.
    static Engine::Result<CameraFramings> FromText(std::string_view text, std::string_view source);
    static Engine::Result<CameraFramings> FromFile(const std::filesystem::path& file);

    // The rotation of a camera at `offset` looking at `lookAt`, its up towards the world's up.
    static glm::quat LookRotation(const glm::vec3& offset, const glm::vec3& lookAt);
};

// The game camera's CameraTool and its presets: cameras never drawn, children of the camera
// pivot, so that the board's preset is the pose the board framing moves with the pivot.
class CameraScene {
public:
    struct Built {
        CameraTool* tool = nullptr;
        Engine::Camera* boardPreset = nullptr;
        std::vector<Engine::Camera*> presets;  // one per authored framing, in order
    };

    // Builds the presets and the tool on the game's camera, for the views of `views` that the
    // framings name (an unknown name is warned about), and injects the tool from `container`
    // (the view changes).
    static Built Install(GameScene& game, const std::vector<BuiltView>& views, const CameraFramings& framings,
                         Di::Container& container);
};
