/*
 * Reads object templates and scene tuning from JSON, and later builds the templates into objects
 * with components. FromDirectory runs FromText on each file and joins the results into one
 * TemplateSet; Build then creates each template through the host. The behaviour registry drives
 * both stages: its entries parse and check values while reading, and build from those stored
 * values afterwards. Both stages therefore need registries that agree on keys and value types. A
 * stored behaviour whose key the building registry lacks is left off the piece without a message.
 */
#include "game/Content/TemplateLibrary.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "game/Content/ContentFailure.h"
#include "game/Walls/WallMeshGeneration.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using Engine::JsonReader;
using Json = nlohmann::json;

// Names under which Build puts a look's two colours into the renderer's property block.
constexpr const char* ColorProperty = "_Color";
constexpr const char* TouchedColorProperty = "_TouchedColor";

// The order is part of the content format, because ParseEnum also accepts an index into this
// table: 1 means box and 2 means sphere. Add new shapes at the end, or numbers in existing assets
// change their meaning.
constexpr EnumName<TemplateDefinition::Shape> Shapes[] = {
    {"none", TemplateDefinition::Shape::None},       {"box", TemplateDefinition::Shape::Box},
    {"sphere", TemplateDefinition::Shape::Sphere},   {"cylinder", TemplateDefinition::Shape::Cylinder},
    {"capsule", TemplateDefinition::Shape::Capsule}, {"mesh", TemplateDefinition::Shape::Mesh},
};
// Reads straight into `out`, so a failure can leave it half filled. Callers must drop the value
// when this returns false or the reader has failed. Friction has no upper limit, while bounciness
// stops at 1: 1.2 is accepted for the first and refused for the second.
bool ParseMaterial(JsonReader& reader, const Json& node, const std::string& path,
                   Engine::PhysicMaterial& out) {
    if (!reader.ExpectObject(node, path, {"friction", "bounciness"}))
        return false;
    reader.Read(node, path, "friction", out.friction);
    reader.Read(node, path, "bounciness", out.bounciness);
    if (reader.Ok() && (out.friction < 0.0f || out.bounciness < 0.0f || out.bounciness > 1.0f))
        return reader.Fail(path, "friction must be >= 0 and bounciness within 0..1");
    return reader.Ok();
}

// Serves both a template's "body" and the scene's "ballBody". Like ParseMaterial it writes into
// `out` as it goes, so callers pass a local and copy it on success.
bool ParseBody(JsonReader& reader, const Json& node, const std::string& path,
               Engine::RigidbodySettings& out) {
    if (!reader.ExpectObject(
            node, path, {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "solverIterations"}))
        return false;
    reader.Read(node, path, "mass", out.mass);
    reader.Read(node, path, "drag", out.drag);
    reader.Read(node, path, "angularDrag", out.angularDrag);
    reader.Read(node, path, "useGravity", out.useGravity);
    reader.Read(node, path, "isKinematic", out.isKinematic);
    reader.Read(node, path, "solverIterations", out.solverIterations);
    // Written as a negated test so that NaN would be refused along with zero and negative masses.
    // It applies to kinematic bodies too.
    if (reader.Ok() && !(out.mass > 0.0f))
        return reader.Fail(JsonReader::Member(path, "mass"), "must be > 0");
    return reader.Ok();
}

// Reads every member whatever the shape is; which of them matter is settled when the collider and
// the look mesh are made.
bool ParseCollider(JsonReader& reader, const Json& node, const std::string& path,
                   TemplateDefinition::Collider& out) {
    if (!reader.ExpectObject(node, path,
                             {"shape", "size", "center", "radius", "height", "trigger", "material"}))
        return false;
    ReadEnum(reader, node, path, "shape", Shapes, out.shape);
    reader.Read(node, path, "size", out.size);
    reader.Read(node, path, "center", out.center);
    reader.Read(node, path, "radius", out.radius);
    reader.Read(node, path, "height", out.height);
    reader.Read(node, path, "trigger", out.trigger);
    if (const Json* material = JsonReader::Find(node, "material"); material != nullptr)
        ParseMaterial(reader, *material, JsonReader::Member(path, "material"), out.material);
    if (!reader.Ok())
        return false;
    // The limits hold for all shapes, not just those that use the member: a sphere with a zero
    // side in "size" is refused. Radius and height may be zero, the sides of "size" may not.
    if (out.size.x <= 0.0f || out.size.y <= 0.0f || out.size.z <= 0.0f)
        return reader.Fail(JsonReader::Member(path, "size"), "every side must be > 0");
    if (out.radius < 0.0f || out.height < 0.0f)
        return reader.Fail(path, "radius and height must be >= 0");
    return true;
}

// Only "mesh" is required. It is the name that Build gives the renderer and registers a material
// under, not a shape; the geometry comes from the collider.
bool ParseLook(JsonReader& reader, const Json& node, const std::string& path, TemplateDefinition::Look& out) {
    if (!reader.ExpectObject(node, path, {"mesh", "color", "touchedColor"}))
        return false;
    reader.Require(node, path, "mesh", out.mesh);
    reader.Read(node, path, "color", out.color);
    // Has to stand between the two reads: a look without "touchedColor" then shows the same colour
    // when touched, while one that has it overrides the copy.
    out.touchedColor = out.color;
    reader.Read(node, path, "touchedColor", out.touchedColor);
    return reader.Ok();
}

// Members every template may have besides its behaviours'.
constexpr std::string_view PieceMembers[] = {"name", "layer", "tag", "collider", "body", "look", "wallMesh"};

// Does by hand what ExpectObject does elsewhere with a fixed list, because the members allowed
// here depend on the registry. Registering a behaviour is enough to make its key a legal template
// member; a misspelt key is refused rather than ignored.
bool ExpectTemplateObject(JsonReader& reader, const Json& node, const std::string& path,
                          const BehaviourRegistry& behaviours) {
    if (!reader.Ok())
        return false;
    if (!node.is_object())
        return reader.Fail(path, "expected an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const bool piece =
            std::find(std::begin(PieceMembers), std::end(PieceMembers), it.key()) != std::end(PieceMembers);
        if (!piece && behaviours.Find(it.key()) == nullptr)
            return reader.Fail(JsonReader::Member(path, it.key()), "unknown member");
    }
    return true;
}

// Works in two passes: first all members are read into a local, then combinations are judged.
// `out` is set only when both passes succeed.
bool ParseTemplate(JsonReader& reader, const Json& node, const std::string& path,
                   const BehaviourRegistry& behaviours, TemplateDefinition& out) {
    if (!ExpectTemplateObject(reader, node, path, behaviours))
        return false;
    TemplateDefinition t;
    reader.Require(node, path, "name", t.name);
    // The name identifies the template in the host and in the duplicate checks, so an empty one is
    // refused at once.
    if (reader.Ok() && t.name.empty())
        return reader.Fail(JsonReader::Member(path, "name"), "must not be empty");
    reader.Read(node, path, "layer", t.layer);
    reader.Read(node, path, "tag", t.tag);
    if (const Json* collider = JsonReader::Find(node, "collider"); collider != nullptr)
        ParseCollider(reader, *collider, JsonReader::Member(path, "collider"), t.collider);
    // The settings go through a local so that `t.body` stays empty unless a body was read in full;
    // Build adds a Rigidbody exactly when it holds a value.
    if (const Json* body = JsonReader::Find(node, "body"); body != nullptr && reader.Ok()) {
        Engine::RigidbodySettings settings;
        if (ParseBody(reader, *body, JsonReader::Member(path, "body"), settings))
            t.body = settings;
    }
    if (const Json* look = JsonReader::Find(node, "look"); look != nullptr && reader.Ok()) {
        TemplateDefinition::Look value;
        if (ParseLook(reader, *look, JsonReader::Member(path, "look"), value))
            t.look = value;
    }
    reader.Read(node, path, "wallMesh", t.wallMesh);
    // Walks the registry and not the JSON members, so the behaviours are parsed in registration
    // order however the file lists them.
    for (const BehaviourEntry& behaviour : behaviours.Entries()) {
        const Json* member = JsonReader::Find(node, behaviour.key);
        if (member == nullptr || !reader.Ok())
            continue;
        std::any value;
        // A parse may succeed and still leave the value empty, as a flag set to false does. Such a
        // behaviour is not stored, so its check and its build are skipped as if the member were
        // absent.
        if (behaviour.parse(reader, *member, JsonReader::Member(path, behaviour.key), value) &&
            value.has_value())
            t.behaviours.emplace(std::string(behaviour.key), std::move(value));
    }
    if (!reader.Ok())
        return false;

    // Combinations the runtime cannot use are authoring mistakes, not silent no-ops.
    if (t.wallMesh && t.collider.shape != TemplateDefinition::Shape::Mesh &&
        t.collider.shape != TemplateDefinition::Shape::None)
        return reader.Fail(JsonReader::Member(path, "collider"),
                           "a wall mesh piece takes a \"mesh\" collider");
    // Together with the test above: a wall mesh piece has a "mesh" collider or none, and a "mesh"
    // collider appears only on a wall mesh piece. Wall mesh with "box" fails the first test,
    // "mesh" without a wall mesh fails this one.
    if (t.collider.shape == TemplateDefinition::Shape::Mesh && !t.wallMesh)
        return reader.Fail(JsonReader::Member(path, "collider"), "a \"mesh\" collider needs \"wallMesh\"");
    // A separate loop, run after all behaviours are parsed, so that each check sees the complete
    // template, including behaviours registered after its own.
    for (const BehaviourEntry& behaviour : behaviours.Entries()) {
        auto value = t.behaviours.find(behaviour.key);
        if (behaviour.check && value != t.behaviours.end() &&
            !behaviour.check(reader, t, value->second, path))
            return false;
    }
    out = std::move(t);
    return true;
}

// Keeps "not given" apart from any real number, which Merge relies on to leave earlier files'
// values alone. An empty result can also mean a failed read; the reader's state tells the two
// apart.
std::optional<float> ReadOptionalFloat(JsonReader& reader, const Json& node, const std::string& path,
                                       std::string_view name) {
    float value = 0.0f;
    if (JsonReader::Find(node, name) == nullptr || !reader.Read(node, path, name, value))
        return std::nullopt;
    return value;
}

// Every member is optional, and only those present are set in `out`. The range tests are reached
// only for values that were read. On failure `out` may be partly filled; FromText then drops the
// whole set.
bool ParseScene(JsonReader& reader, const Json& node, SceneTemplate& out) {
    const std::string path = "scene";
    if (!reader.ExpectObject(
            node, path, {"ballRadius", "ballBody", "ballMaterial", "floorMaterial", "explosionPoolSize"}))
        return false;
    out.ballRadius = ReadOptionalFloat(reader, node, path, "ballRadius");
    if (out.ballRadius && !(*out.ballRadius > 0.0f))
        return reader.Fail("scene.ballRadius", "must be > 0");
    if (const Json* body = JsonReader::Find(node, "ballBody"); body != nullptr) {
        Engine::RigidbodySettings settings;
        if (ParseBody(reader, *body, "scene.ballBody", settings))
            out.ballBody = settings;
    }
    if (const Json* material = JsonReader::Find(node, "ballMaterial"); material != nullptr) {
        Engine::PhysicMaterial value;
        if (ParseMaterial(reader, *material, "scene.ballMaterial", value))
            out.ballMaterial = value;
    }
    if (const Json* material = JsonReader::Find(node, "floorMaterial"); material != nullptr) {
        Engine::PhysicMaterial value;
        if (ParseMaterial(reader, *material, "scene.floorMaterial", value))
            out.floorMaterial = value;
    }
    std::int32_t pool = 0;
    if (JsonReader::Find(node, "explosionPoolSize") != nullptr &&
        reader.Read(node, path, "explosionPoolSize", pool)) {
        // Both ends are allowed: 1 and 1024 pass, 0 and 1025 are refused.
        if (pool < 1 || pool > 1024)
            return reader.Fail("scene.explosionPoolSize", "must be within 1..1024");
        out.explosionPoolSize = pool;
    }
    return reader.Ok();
}

// The later file wins, member by member. If one file sets "ballRadius" and the next "ballBody",
// both hold. A body or material is replaced whole, not field by field: when two files give
// "ballBody", nothing of the first one's survives, not even a field the second leaves out.
void Merge(const SceneTemplate& from, SceneTemplate& into) {
    if (from.ballRadius)
        into.ballRadius = from.ballRadius;
    if (from.ballBody)
        into.ballBody = from.ballBody;
    if (from.ballMaterial)
        into.ballMaterial = from.ballMaterial;
    if (from.floorMaterial)
        into.floorMaterial = from.floorMaterial;
    if (from.explosionPoolSize)
        into.explosionPoolSize = from.explosionPoolSize;
}

// The visible shape of a piece: the primitive matching its collider, baked to the collider's
// size and centre, so the piece looks exactly as large as it collides. Every clone of the
// template shares it, so a template's pieces draw in one batch.
std::shared_ptr<Engine::MeshData> LookMesh(const TemplateDefinition::Collider& c) {
    using Shape = TemplateDefinition::Shape;
    // Shapes without a primitive of their own, none and mesh, keep this box at scale 1.
    Engine::PrimitiveType type = Engine::PrimitiveType::Box;
    glm::vec3 scale{1.0f};
    switch (c.shape) {
        case Shape::Box:
            break;
        case Shape::Sphere:
            type = Engine::PrimitiveType::Sphere;
            // The scale is the diameter: a radius of 0.5 gives 1.
            scale = glm::vec3(2.0f * c.radius);
            break;
        case Shape::Cylinder:
            // The primitive cylinder has radius 0.5 and runs from y = -1 to 1.
            type = Engine::PrimitiveType::Cylinder;
            // Doubling the radius offsets the primitive's 0.5, and halving the height offsets its
            // length of 2. With radius 2 and height 3 the scale is (4, 1.5, 4), which makes the
            // mesh run from y = -1.5 to 1.5 before the centre is added.
            scale = {2.0f * c.radius, 0.5f * c.height, 2.0f * c.radius};
            break;
        case Shape::Capsule:
            type = Engine::PrimitiveType::Capsule;
            scale = {2.0f * c.radius, 0.5f * c.height, 2.0f * c.radius};
            break;
        case Shape::None:
        case Shape::Mesh:
            break;
    }
    // Boxes get chamfered edges of one width whatever their size, so stacked pieces read apart.
    auto mesh = std::make_shared<Engine::MeshData>(c.shape == Shape::Box
                                                       ? Engine::PrimitiveMeshes::BevelledBox(c.size, 0.05f)
                                                       : Engine::PrimitiveMeshes::Create(type));
    // Scaling comes first so that the centre offset is not scaled with it. A box already has its
    // real size from BevelledBox, which is why its scale stays 1; scaling it here would also
    // stretch the bevel.
    for (glm::vec3& position : mesh->positions)
        position = position * scale + c.center;
    // The positions have just moved, so bounds taken from the unscaled primitive would no longer
    // fit.
    mesh->RecalculateBounds();
    return mesh;
}

// The material a look names, registered once: the renderer draws an unknown name grey.
void RegisterLookMaterial(const TemplateDefinition::Look& look) {
    // The first material under a name stays, whether it was in the library before or came from an
    // earlier look. A later look with the same name but other colours does not alter it; its own
    // colours reach the piece through the property block set in Build.
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Shared();
    if (library.Find(look.mesh) != nullptr)
        return;
    Engine::Material material;
    material.name = look.mesh;
    material.color = look.color;
    material.touchedColor = look.touchedColor;
    material.glossiness = 0.35f;
    // The threshold sits a hair below 1 so that rounding in an opaque colour does not make it
    // transparent. An alpha of 0.5 gives a see-through material without shadows.
    if (look.color.a < 0.999f) {
        material.transparent = true;
        material.castShadows = false;
    }
    library.Set(material);
}

void AddCollider(Engine::GameObject& object, const TemplateDefinition::Collider& c) {
    using Shape = TemplateDefinition::Shape;
    // Each case below either sets this or returns, which is what makes the two calls after the
    // switch valid. A new shape must do one of the two.
    Engine::Collider* collider = nullptr;
    switch (c.shape) {
        case Shape::None:
            return;
        case Shape::Box:
            collider = &object.AddComponent<Engine::BoxCollider>(c.size, c.center);
            break;
        case Shape::Sphere:
            collider = &object.AddComponent<Engine::SphereCollider>(c.radius, c.center);
            break;
        case Shape::Cylinder:
            collider = &object.AddComponent<Engine::CylinderCollider>(
                c.radius, c.height, Engine::CylinderCollider::Axis::Y, c.center);
            break;
        case Shape::Capsule:
            collider = &object.AddComponent<Engine::CapsuleCollider>(
                c.radius, c.height, Engine::CapsuleCollider::Axis::Y, c.center);
            break;
        case Shape::Mesh:
            // Added without any geometry; the definition carries none for this shape.
            collider = &object.AddComponent<Engine::MeshCollider>();
            break;
    }
    collider->SetTrigger(c.trigger);
    collider->SetMaterial(c.material);
}

}  // namespace

// Returns null when no template has the name. The pointer leads into the `templates` vector, so
// adding a template may invalidate it.
const TemplateDefinition* TemplateSet::Find(std::string_view name) const {
    for (const TemplateDefinition& t : templates)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Reads one file's text. Both top-level members may be missing, which gives an empty set. Failures
// gather in the reader, and the set is handed out only if none occurred.
Engine::Result<TemplateSet> TemplateLibrary::FromText(std::string_view text, std::string_view source,
                                                      const BehaviourRegistry& behaviours) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return RefuseContent<TemplateSet>(document.Error());
    const Json& root = document.Value();
    JsonReader reader{std::string(source)};
    TemplateSet set;
    reader.ExpectObject(root, "", {"templates", "scene"});
    if (const Json* list = JsonReader::Find(root, "templates"); list != nullptr && reader.Ok()) {
        reader.ParseArray(*list, "templates", set.templates,
                          [&](const Json& element, const std::string& at, TemplateDefinition& t) {
                              return ParseTemplate(reader, element, at, behaviours, t);
                          });
    }
    if (const Json* scene = JsonReader::Find(root, "scene"); scene != nullptr && reader.Ok())
        ParseScene(reader, *scene, set.scene);
    std::set<std::string, std::less<>> names;
    // insert reports false for a name already seen, so the error points at the second of two equal
    // templates. The same loop adds one origin per template, which keeps `origins[i]` describing
    // `templates[i]`; FromDirectory depends on that pairing for its messages.
    for (std::size_t i = 0; reader.Ok() && i < set.templates.size(); ++i) {
        if (!names.insert(set.templates[i].name).second)
            reader.Fail(JsonReader::Member(JsonReader::Index("templates", i), "name"),
                        fmt::format("\"{}\" is defined twice", set.templates[i].name));
        set.origins.push_back(fmt::format("{}: {}", source, JsonReader::Index("templates", i)));
    }
    if (!reader.Ok())
        return RefuseContent<TemplateSet>(reader.Error());
    return Engine::Result<TemplateSet>::Success(std::move(set));
}

// Lists one directory without descending into subdirectories. The first file that cannot be read
// or is refused ends the whole load, so no partial set is returned. A directory without matching
// files gives an empty set, not an error.
Engine::Result<TemplateSet> TemplateLibrary::FromDirectory(const std::filesystem::path& directory,
                                                           const BehaviourRegistry& behaviours) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With an error code, a failed open or increment ends the loop instead of throwing. The test
    // after the loop then tells a failure from a normal end of the listing.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    if (error)
        return RefuseContent<TemplateSet>(
            fmt::format("{}: cannot list the templates: {}", directory.generic_string(), error.message()));
    // The directory gives its entries in no fixed order. Sorting makes the result repeatable: it
    // decides which file's scene values win in Merge, which file is blamed for a duplicate, and
    // the order templates are built in. Names compare as text, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    TemplateSet all;
    for (const auto& file : files) {
        auto text = Engine::ReadTextFile(file);
        if (!text)
            return RefuseContent<TemplateSet>(text.Error());
        auto set = FromText(text.Value(), file.generic_string(), behaviours);
        if (!set)
            return Engine::Result<TemplateSet>::Failure(set.Error());
        for (std::size_t i = 0; i < set.Value().templates.size(); ++i) {
            const TemplateDefinition& t = set.Value().templates[i];
            // FromText has already ruled out duplicates within a file, so a hit here comes from an
            // earlier file.
            if (const TemplateDefinition* earlier = all.Find(t.name); earlier != nullptr)
                return RefuseContent<TemplateSet>(fmt::format(
                    "{}.name: \"{}\" is already defined in another file", set.Value().origins[i], t.name));
            all.templates.push_back(t);
            // Copied in step with the template, so the two lists still match by index in the
            // joined set.
            all.origins.push_back(set.Value().origins[i]);
        }
        Merge(set.Value().scene, all.scene);
    }
    return Engine::Result<TemplateSet>::Success(std::move(all));
}

// Builds in the order of the set, which after FromDirectory is sorted file order and then the
// order within each file.
void TemplateLibrary::Build(const TemplateSet& set, ITemplateHost& scene, const PhysicConfig& physicConfig,
                            const ColorPropagationConfig& colorConfig, const BehaviourRegistry& behaviours) {
    for (const TemplateDefinition& t : set.templates)
        Build(t, scene, physicConfig, colorConfig, behaviours);
}

// Creates one template and adds its components in a fixed order, behaviours last, so that a
// behaviour's build step finds the filter, collider, body and renderer already on the object.
void TemplateLibrary::Build(const TemplateDefinition& t, ITemplateHost& scene,
                            const PhysicConfig& physicConfig, const ColorPropagationConfig& colorConfig,
                            const BehaviourRegistry& behaviours) {
    Engine::GameObject& object = scene.CreateTemplate(t.name);
    if (!t.layer.empty()) {
        // A negative index means the name is not registered. That is only worth a warning: the
        // template is still built, on its default layer.
        const int layer = Engine::LayerRegistry::Shared().NameToLayer(t.layer);
        if (layer >= 0)
            object.SetLayer(layer);
        else
            Engine::Log::WarningFormat("template {0}: unknown layer \"{1}\", default layer kept", t.name,
                                       t.layer);
    }
    if (!t.tag.empty())
        object.SetTag(t.tag);
    // A wall mesh piece starts with an empty filter, look or no look. The look step below adds a
    // filter only to other pieces, so no object gets two.
    if (t.wallMesh)
        object.AddComponent<Engine::MeshFilter>();
    AddCollider(object, t.collider);
    if (t.body)
        object.AddComponent<Engine::Rigidbody>(*t.body);
    if (t.look) {
        // A look on any other piece gets its geometry from the collider's measurements.
        if (!t.wallMesh)
            object.AddComponent<Engine::MeshFilter>(LookMesh(t.collider));
        RegisterLookMaterial(*t.look);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>(t.look->mesh);
        // The piece's colours are set on its renderer as well, because the shared material may
        // hold those of another look with the same mesh name.
        Engine::MaterialPropertyBlock block;
        block.SetColor(ColorProperty, t.look->color);
        block.SetColor(TouchedColorProperty, t.look->touchedColor);
        renderer.SetPropertyBlock(block);
    }
    if (t.wallMesh)
        object.AddComponent<WallMeshGeneration>();
    // One build record serves all behaviours of this template and starts with no flashes. Those
    // added by one behaviour are visible to the ones built after it, so registration order matters
    // here.
    BehaviourBuild build{object, t, physicConfig, colorConfig, {}};
    for (const BehaviourEntry& behaviour : behaviours.Entries())
        if (auto value = t.behaviours.find(behaviour.key); value != t.behaviours.end())
            behaviour.build(value->second, build);
}
