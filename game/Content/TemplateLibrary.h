#pragma once

#include "engine/core/Color.h"
#include "engine/core/Result.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidbodySettings.h"
#include "game/Objects/ContinuousAccelerationZone.h"
#include "game/Objects/ContinuousBoosterZone.h"
#include "game/Objects/ObjectCollision.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ColorPropagationConfig;
class GameScene;
class PhysicConfig;
struct GameSceneSettings;

// One authored object template: the pieces a platform's entries name. Every member but the name
// is optional; an absent behaviour is simply not on the piece.
struct TemplateDefinition {
    enum class Shape { None, Box, Sphere, Cylinder, Capsule, Mesh };

    struct Collider {
        Shape shape = Shape::None;
        glm::vec3 size{1.0f};    // local units, box
        glm::vec3 center{0.0f};  // local units
        float radius = 0.5f;     // local units, sphere, cylinder, capsule
        float height = 1.0f;     // local units end to end, cylinder and capsule
        bool trigger = false;
        Engine::PhysicMaterial material{};
    };
    struct Look {
        std::string mesh;  // mesh kind the renderer draws: "cube", "cylinder", "sphere", "wall", "coin"...
        Engine::Color color = Engine::Color::White();         // untouched look
        Engine::Color touchedColor = Engine::Color::White();  // blended in by "_ColorLerp"
    };
    struct Collision {
        ObjectCollision::Type type = ObjectCollision::Type::Default;
        bool canBeIgnore = false;
        bool isSleepingUntilContact = false;
    };
    struct Bounce {
        float objectForce = 1.0f;  // factor on the speed of objects
        float playerForce = 1.0f;  // factor on the speed of the ball
    };
    // Params set every member themselves; an initialiser here (`{}`) crashes clang 14's codegen.
    template <typename Params>
    struct Zone {
        Params object;
        Params player;
    };

    std::string name;
    std::string layer;  // "Object", "ItemTrigger", ...; empty: the default layer
    std::string tag;
    Collider collider;
    std::optional<Engine::RigidbodySettings> body;  // absent: a static piece
    std::optional<Look> look;
    std::optional<Collision> objectCollision;  // present on every level object
    bool colorPropagation = false;             // the touched-object colour feedback
    std::optional<float> touchedColor;         // flash of a static piece; the value is its delay in s
    std::optional<Bounce> bounceWall;
    std::optional<Zone<ContinuousAccelerationZone::Params>> accelerationZone;
    std::optional<Zone<ContinuousBoosterZone::Params>> boosterZone;
    bool movingPart = false;  // driven by the entry's motion programs
    bool wallMesh = false;    // built from the entry's wall runs

    bool IsLevelObject() const { return objectCollision.has_value(); }
};

// The tuning of the pieces the game scene builds itself (ball, floor and ground, explosion sphere).
struct SceneTemplate {
    std::optional<float> ballRadius;  // local units
    std::optional<Engine::RigidbodySettings> ballBody;
    std::optional<Engine::PhysicMaterial> ballMaterial;
    std::optional<Engine::PhysicMaterial> floorMaterial;
    std::optional<int> explosionPoolSize;  // spheres made up front

    void ApplyTo(GameSceneSettings& settings) const;
};

// Everything under content/templates/: the object templates and the scene's own pieces.
struct TemplateSet {
    std::vector<TemplateDefinition> templates;
    SceneTemplate scene;
    // "<file>: templates[i]" of each template, for diagnostics, parallel to `templates`.
    std::vector<std::string> origins;

    const TemplateDefinition* Find(std::string_view name) const;
};

// Reads object templates from JSON (format: docs/content-format.md, "Object templates") and builds
// them into a game scene's templates scene. A bad file is refused with its path and member.
class TemplateLibrary {
public:
    // One template file: {"templates": [...], "scene": {...}}.
    static Engine::Result<TemplateSet> FromText(std::string_view text, std::string_view source);
    // Every *.json under `directory`, in name order; a name defined twice is an error.
    static Engine::Result<TemplateSet> FromDirectory(const std::filesystem::path& directory);

    // Creates every template in `scene` (registered under its name). The configs must outlive it.
    static void Build(const TemplateSet& set, GameScene& scene, const PhysicConfig& physicConfig,
                      const ColorPropagationConfig& colorConfig);
    static void Build(const TemplateDefinition& definition, GameScene& scene,
                      const PhysicConfig& physicConfig, const ColorPropagationConfig& colorConfig);
};
