#pragma once

#include "engine/core/Color.h"
#include "engine/core/Result.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidbodySettings.h"
#include "game/Content/ITemplateHost.h"
#include "game/Content/TemplateBehaviour.h"

#include <glm/vec3.hpp>

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ColorPropagationConfig;
class PhysicConfig;

// One authored object template: the pieces a platform's entries name. Every member but the name
// is optional; an absent behaviour is simply not on the piece. The level-object behaviours are
// the entries of a BehaviourRegistry; the definition keeps what their members read, by key.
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

    // The behaviour every level object carries (its collision with the ball and the others).
    static constexpr const char* LevelObjectKey = "objectCollision";

    std::string name;
    std::string layer;  // "Object", "ItemTrigger", ...; empty: the default layer
    std::string tag;
    Collider collider;
    std::optional<Engine::RigidbodySettings> body;  // absent: a static piece
    std::optional<Look> look;
    bool wallMesh = false;  // built from the entry's wall runs
    // The behaviours on the piece: each present member's value, under its key.
    std::map<std::string, std::any, std::less<>> behaviours;

    bool Has(std::string_view behaviour) const { return behaviours.find(behaviour) != behaviours.end(); }
    bool IsLevelObject() const { return Has(LevelObjectKey); }
};

// The tuning of the pieces the game scene builds itself (ball, floor and ground, explosion sphere).
struct SceneTemplate {
    std::optional<float> ballRadius;  // local units
    std::optional<Engine::RigidbodySettings> ballBody;
    std::optional<Engine::PhysicMaterial> ballMaterial;
    std::optional<Engine::PhysicMaterial> floorMaterial;
    std::optional<int> explosionPoolSize;  // spheres made up front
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
// them into a game scene's templates scene. A bad file is refused with its path and member. The
// behaviours a template may carry are those of `behaviours` (the game's built-in ones by default).
class TemplateLibrary {
public:
    // One template file: {"templates": [...], "scene": {...}}.
    static Engine::Result<TemplateSet> FromText(std::string_view text, std::string_view source,
                                                const BehaviourRegistry& behaviours = BuiltInBehaviours());
    // Every *.json under `directory`, in name order; a name defined twice is an error.
    static Engine::Result<TemplateSet> FromDirectory(
        const std::filesystem::path& directory, const BehaviourRegistry& behaviours = BuiltInBehaviours());

    // Creates every template in `scene` (registered under its name). The configs must outlive it.
    static void Build(const TemplateSet& set, ITemplateHost& scene, const PhysicConfig& physicConfig,
                      const ColorPropagationConfig& colorConfig,
                      const BehaviourRegistry& behaviours = BuiltInBehaviours());
    static void Build(const TemplateDefinition& definition, ITemplateHost& scene,
                      const PhysicConfig& physicConfig, const ColorPropagationConfig& colorConfig,
                      const BehaviourRegistry& behaviours = BuiltInBehaviours());
};
