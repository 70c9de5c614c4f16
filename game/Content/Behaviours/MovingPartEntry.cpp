// "movingPart": the piece is driven by its entry's motion programs.
#include "engine/core/GameObject.h"
#include "game/Content/Behaviours/BehaviourEntries.h"
#include "game/Content/TemplateBehaviour.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Objects/MovingPart.h"

// The node is a single boolean and the component takes no parameters. What needs care is the
// check, which ties the behaviour to the template's body.
BehaviourEntry MovingPartBehaviour() {
    using Engine::JsonReader;
    return MakeBehaviour<bool>(
        "movingPart",
        [](JsonReader& reader, const JsonReader::Json& node, const std::string& path, bool& moving) {
            return reader.Parse(node, path, moving);
        },
        [](bool, BehaviourBuild& build) { build.object.AddComponent<MovingPart>(); },
        [](JsonReader& reader, const TemplateDefinition& t, bool, const std::string& path) {
            // A template may have no body, so that is tested before isKinematic is read. A missing
            // body and a non-kinematic one give the same error.
            if (!t.body || !t.body->isKinematic)
                return reader.Fail(JsonReader::Member(path, "movingPart"), "a mover needs a kinematic body");
            return true;
        });
}
