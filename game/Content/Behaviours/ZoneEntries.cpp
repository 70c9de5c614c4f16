// "accelerationZone" and "boosterZone": trigger volumes acting on what stays inside, with
// parameters for objects and for the ball. They flash the piece's touched colours.
#include "engine/core/GameObject.h"
#include "game/Content/Behaviours/BehaviourEntries.h"
#include "game/Content/TemplateBehaviour.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Objects/ContinuousAccelerationZone.h"
#include "game/Objects/ContinuousBoosterZone.h"

namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

// Params set every member themselves; an initialiser here (`{}`) crashes clang 14's codegen.
template <typename Params>
struct Zone {
    // `object` holds the parameters for level objects and `player` those for the ball; each is
    // parsed from the member of the same name.
    Params object;
    Params player;
};

// Fills one side of an acceleration zone, for objects or for the ball, and is called only when
// that side is present in the JSON.
bool ParseAccelerationParams(JsonReader& reader, const Json& node, const std::string& path,
                             ContinuousAccelerationZone::Params& out) {
    if (!reader.ExpectObject(node, path, {"apply", "force", "minSpeed"}))
        return false;
    // Naming a side is enough to switch it on: {"force": 5} gives apply = true and force = 5. An
    // explicit "apply": false still wins, because it is read afterwards.
    out.apply = true;
    reader.Read(node, path, "apply", out.apply);
    reader.Read(node, path, "force", out.force);
    reader.Read(node, path, "minSpeed", out.minSpeed);
    return reader.Ok();
}

// Same scheme as the acceleration parameters, but without "minSpeed", which is not among the
// members listed for a booster.
bool ParseBoosterParams(JsonReader& reader, const Json& node, const std::string& path,
                        ContinuousBoosterZone::Params& out) {
    if (!reader.ExpectObject(node, path, {"apply", "force"}))
        return false;
    out.apply = true;
    reader.Read(node, path, "apply", out.apply);
    reader.Read(node, path, "force", out.force);
    return reader.Ok();
}

// The zone's component over its parameters; a zone acts on what is inside, so it needs a trigger.
template <typename Component, typename ParseParams>
BehaviourEntry ZoneBehaviour(std::string_view key, ParseParams parseParams) {
    using Value = Zone<typename Component::Params>;
    // `parseParams` is captured by value because the returned entry outlives this call.
    return MakeBehaviour<Value>(
        key,
        [parseParams](JsonReader& reader, const Json& node, const std::string& path, Value& out) {
            if (!reader.ExpectObject(node, path, {"object", "player"}))
                return false;
            // Either side may be left out; it then keeps the defaults of Params, including its
            // `apply`. Errors from both sides gather in the reader, so the results of the two
            // calls are not needed.
            if (const Json* object = JsonReader::Find(node, "object"); object != nullptr)
                parseParams(reader, *object, JsonReader::Member(path, "object"), out.object);
            if (const Json* player = JsonReader::Find(node, "player"); player != nullptr)
                parseParams(reader, *player, JsonReader::Member(path, "player"), out.player);
            return reader.Ok();
        },
        [](const Value& zone, BehaviourBuild& build) {
            // The flashes are those collected on this build so far; a piece without "touchedColor"
            // gives an empty list.
            build.object.AddComponent<Component>(&build.physicConfig, zone.object, zone.player,
                                                 build.flashes);
        },
        [](JsonReader& reader, const TemplateDefinition& t, const Value&, const std::string& path) {
            // The trigger flag belongs to the template's collider, not to the zone's node, so it
            // is tested here and the error points at "collider".
            if (!t.collider.trigger)
                return reader.Fail(JsonReader::Member(path, "collider"), "a zone needs a trigger collider");
            return true;
        });
}

}  // namespace

// The component type and the parser must go together: the parser has to accept that component's
// own Params.
BehaviourEntry AccelerationZoneBehaviour() {
    return ZoneBehaviour<ContinuousAccelerationZone>("accelerationZone", ParseAccelerationParams);
}

// Differs from the acceleration zone only in key, component and parser; the optional sides and the
// trigger rule are shared.
BehaviourEntry BoosterZoneBehaviour() {
    return ZoneBehaviour<ContinuousBoosterZone>("boosterZone", ParseBoosterParams);
}
