// "bounceWall": a surface that scales the speed of what bounces off it.
#include "engine/core/GameObject.h"
#include "game/Content/Behaviours/BehaviourEntries.h"
#include "game/Content/TemplateBehaviour.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Objects/BounceWall.h"

namespace {

struct Bounce {
    float objectForce = 1.0f;  // factor on the speed of objects
    float playerForce = 1.0f;  // factor on the speed of the ball
};

}  // namespace

BehaviourEntry BounceWallBehaviour() {
    using Engine::JsonReader;
    return MakeBehaviour<Bounce>(
        "bounceWall",
        [](JsonReader& reader, const JsonReader::Json& node, const std::string& path, Bounce& out) {
            if (!reader.ExpectObject(node, path, {"objectForce", "playerForce"}))
                return false;
            reader.Read(node, path, "objectForce", out.objectForce);
            reader.Read(node, path, "playerForce", out.playerForce);
            return reader.Ok();
        },
        [](const Bounce& bounce, BehaviourBuild& build) {
            build.object.AddComponent<BounceWall>(&build.physicConfig, bounce.objectForce,
                                                  bounce.playerForce);
        });
}
