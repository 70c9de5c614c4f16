// What every level object carries ("objectCollision") and its touched-colour feedback
// ("colorPropagation", and "touchedColor", the flash of a static piece).
#include "engine/core/GameObject.h"
#include "game/Content/Behaviours/BehaviourEntries.h"
#include "game/Content/TemplateBehaviour.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Objects/ColorPropagation.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Objects/TouchedColor.h"

namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

// The parsed value of "objectCollision". These are the values in force before ParseCollision reads
// the node.
struct Collision {
    ObjectCollision::Type type = ObjectCollision::Type::Default;
    bool canBeIgnore = false;
    bool isSleepingUntilContact = false;
};

// The spellings accepted for "type" in the JSON. A new enumerator cannot be chosen from a template
// until it has a row here.
constexpr EnumName<ObjectCollision::Type> CollisionTypes[] = {
    {"Default", ObjectCollision::Type::Default},
    {"Explosion", ObjectCollision::Type::Explosion},
    {"PlayerOnlyExplosion", ObjectCollision::Type::PlayerOnlyExplosion},
};

// The reads are not checked one by one; an error in any of them stays in the reader and comes out
// through the final Ok.
bool ParseCollision(JsonReader& reader, const Json& node, const std::string& path, Collision& out) {
    if (!reader.ExpectObject(node, path, {"type", "canBeIgnore", "isSleepingUntilContact"}))
        return false;
    ReadEnum(reader, node, path, "type", CollisionTypes, out.type);
    reader.Read(node, path, "canBeIgnore", out.canBeIgnore);
    reader.Read(node, path, "isSleepingUntilContact", out.isSleepingUntilContact);
    return reader.Ok();
}

}  // namespace

// Built from a key, a parser, a build step that adds the component, and a check against the rest
// of the template.
BehaviourEntry ObjectCollisionBehaviour() {
    return MakeBehaviour<Collision>(
        TemplateDefinition::LevelObjectKey, ParseCollision,
        [](const Collision& c, BehaviourBuild& build) {
            build.object.AddComponent<ObjectCollision>(c.type, c.canBeIgnore, c.isSleepingUntilContact);
        },
        [](JsonReader& reader, const TemplateDefinition& t, const Collision&, const std::string& path) {
            // The collider lies outside this behaviour's own node, so the parser cannot see it and
            // the whole template is consulted here.
            if (t.collider.shape == TemplateDefinition::Shape::None)
                return reader.Fail(JsonReader::Member(path, "objectCollision"),
                                   "a level object needs a collider");
            return true;
        });
}

// The node is a plain boolean, not an object. The component receives the address of the build's
// colour config, so the config has to stay alive for as long as the component uses it.
BehaviourEntry ColorPropagationBehaviour() {
    return MakeBehaviour<bool>(
        "colorPropagation",
        [](JsonReader& reader, const Json& node, const std::string& path, bool& on) {
            return reader.Parse(node, path, on);
        },
        [](bool, BehaviourBuild& build) { build.object.AddComponent<ColorPropagation>(&build.colorConfig); });
}

// The value is the flash's delay in seconds.
BehaviourEntry TouchedColorBehaviour() {
    // Though the value is a single float, the JSON wraps it in an object, as in {"delay": 0.5}.
    // The && stops the read when the node is not such an object.
    return MakeBehaviour<float>(
        "touchedColor",
        [](JsonReader& reader, const Json& node, const std::string& path, float& delay) {
            return reader.ExpectObject(node, path, {"delay"}) && reader.Read(node, path, "delay", delay);
        },
        [](float delay, BehaviourBuild& build) {
            // Besides joining the object, the flash is listed in build.flashes, which the zone
            // behaviours pass to their components. This step therefore has to run before theirs,
            // or a zone would get a list without it.
            build.flashes.push_back(&build.object.AddComponent<TouchedColor>(&build.colorConfig, delay));
        });
}
