/*
 * Checks that colliders hold, push and report objects where their transforms put them, whether
 * scaled, mirrored, combined into one body, given a new mesh or unusable. The stepping tests judge
 * a shape from outside: they let balls and boxes fall or slide for a fixed number of steps and
 * read where these end up. Flat meshes come from one builder, and a probe ball tells a floor from
 * a hole. The raycast tests run no step, so they sync the transforms themselves before they cast.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::MeshCollider;
using Engine::MeshData;
using Engine::Rigidbody;
using PhysicsTesting::PhysicsFixture;

// A flat square of side 2 × half, in the x-z plane at y = 0, its triangles facing up.
std::shared_ptr<MeshData> Square(float half, const glm::vec3& center = glm::vec3(0.0f)) {
    auto mesh = std::make_shared<MeshData>();
    // The order of the corners decides the facing: the first triangle's edges from corner 0 are
    // (0, 0, 2h) and (2h, 0, 2h), and their cross product (0, 4h², 0) points up. The centre goes
    // into the vertices, not into a transform, which gives a mirrored object an offset to flip.
    mesh->positions = {center + glm::vec3(-half, 0.0f, -half), center + glm::vec3(-half, 0.0f, half),
                       center + glm::vec3(half, 0.0f, half), center + glm::vec3(half, 0.0f, -half)};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

class ShapeTest : public PhysicsFixture {
protected:
    // Where a small ball dropped at (x, 2, z) ends after a second: its height, or far below.
    float DropAt(float x, float z) {
        GameObject& ball = Ball("Probe", {x, 2.0f, z}, 0.25f);
        // 60 steps are 1.2 s. Over a floor at height 0 the ball lands after about 0.6 s and rests
        // at its radius, 0.25. Over nothing it falls about 7 m, to around y = -5, so a limit of -1
        // tells the two apart. Everything else in the world moves on by the same steps.
        Steps(60);
        const float y = ball.Transform().Position().y;
        Engine::Destroy(ball);
        // Tests probe the same spot more than once, and a ball left behind would hold up the next
        // one.
        scene->FlushDestroyed();
        return y;
    }
};

// A mirrored platform: the spawner has scale (−1, 1, 1), which flips the triangles' winding and
// the side their offset sits on. The floor still holds from above, where the mirror put it.
TEST_F(ShapeTest, MirroredMeshStillCollidesFromAbove) {
    GameObject& spawner = scene->CreateGameObject("Spawner");
    spawner.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    GameObject& floor = scene->CreateGameObject("Floor", &spawner.Transform());
    // In the mesh the square covers x = 2 to 4; the parent's mirror puts it at -4 to -2.
    floor.AddComponent<MeshCollider>(Square(1.0f, {3.0f, 0.0f, 0.0f}));

    EXPECT_NEAR(DropAt(-3.0f, 0.0f), 0.25f, 0.02f) << "the mirror image of the square is at x = -3";
    EXPECT_LT(DropAt(3.0f, 0.0f), -1.0f) << "nothing is left at the original place";
}

TEST_F(ShapeTest, MirroredMeshOnItsOwnScaleAndMirroredPrimitives) {
    // The floor mesh given (−1, 1, 1) itself, as the runtime does with its floor.
    GameObject& floor = scene->CreateGameObject("Floor");
    floor.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    floor.AddComponent<MeshCollider>(Square(1.0f, {3.0f, 0.0f, 0.0f}));
    // A box whose centre is offset, under a mirrored parent.
    GameObject& spawner = scene->CreateGameObject("Spawner");
    spawner.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    GameObject& block = scene->CreateGameObject("Block", &spawner.Transform());
    // The top of the box is at -0.5 + 0.5 = 0, level with the mesh, so a probe rests at 0.25 on
    // either. Its offset of 5 along z keeps it clear of the square, which ends at z = 1.
    block.AddComponent<BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f), glm::vec3(3.0f, -0.5f, 5.0f));

    EXPECT_NEAR(DropAt(-3.0f, 0.0f), 0.25f, 0.02f);
    EXPECT_NEAR(DropAt(-3.0f, 5.0f), 0.25f, 0.02f) << "the box's centre mirrored to x = -3";
    EXPECT_LT(DropAt(3.0f, 5.0f), -1.0f);
}

TEST_F(ShapeTest, DynamicBodyUnderAMirroredParentWritesItsPoseBackInPlace) {
    Floor();
    GameObject& spawner = scene->CreateGameObject("Spawner");
    spawner.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    GameObject& box = scene->CreateGameObject("Box", &spawner.Transform());
    box.Transform().SetLocalPosition({2.0f, 3.0f, 0.0f});
    // Under the x mirror a local yaw of 30 degrees is one of -30 degrees in the world. A rotation
    // written back without regard to the mirror would therefore show up as a turned box.
    box.Transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>();
    // The 3×3 part keeps rotation and scale, including the sign of the mirror, and drops the
    // position, which is meant to change.
    const glm::mat3 before(box.Transform().LocalToWorldMatrix());
    Steps(80);
    // Fell straight down at the mirrored place, without turning.
    EXPECT_NEAR(box.Transform().Position().x, -2.0f, 1e-3f);
    EXPECT_NEAR(box.Transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.Transform().LocalPosition().x, 2.0f, 1e-3f);
    // The mirror belongs to the parent; writing the pose back must not move it into the scale of
    // the box.
    EXPECT_EQ(box.Transform().LocalScale(), glm::vec3(1.0f));
    const glm::mat3 after(box.Transform().LocalToWorldMatrix());
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(after[c][r], before[c][r], 1e-3f) << c << "," << r;
}

TEST_F(ShapeTest, PrimitivesRestAtTheirScaledSize) {
    Floor();
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        glm::vec3 scale;
        float restingHeight;
    };
    // A sphere grows by its largest scale: radius 0.5 at (1, 3, 1) rests at 1.5. The capsule's
    // height of 3 includes its round ends, so it rests at 1.5 and not at 2. The cylinder's height
    // of 1 is doubled by its scale, which puts its centre at 1.
    const Case cases[] = {
        {"Box",
         [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f)); },
         {1, 1, 1},
         1.0f},
        {"ScaledBox", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, {2, 0.5f, 2}, 0.25f},
        {"Sphere", [](GameObject& o) { o.AddComponent<Engine::SphereCollider>(0.5f); }, {1, 3, 1}, 1.5f},
        {"Capsule",
         [](GameObject& o) { o.AddComponent<Engine::CapsuleCollider>(0.5f, 3.0f); },
         {1, 1, 1},
         1.5f},
        {"Cylinder",
         [](GameObject& o) { o.AddComponent<Engine::CylinderCollider>(0.5f, 1.0f); },
         {1, 2, 1},
         1.0f},
        {"Hull",
         [](GameObject& o) {
             // The three low bits of i pick the sign on each axis, which gives the eight corners
             // of a box: i = 5 is (0.5, -0.75, 0.5).
             std::vector<glm::vec3> points;
             for (int i = 0; i < 8; ++i)
                 points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.75f : -0.75f, i & 4 ? 0.5f : -0.5f});
             o.AddComponent<Engine::ConvexHullCollider>(points);
         },
         {1, 1, 1},
         0.75f},
    };
    float x = -15.0f;
    for (const Case& c : cases) {
        GameObject& object = scene->CreateGameObject(c.name);
        object.Transform().SetPosition({x, 4.0f, 0.0f});
        object.Transform().SetLocalScale(c.scale);
        // Strong angular drag damps any rocking after the landing. A capsule that tipped over
        // would rest at its radius, 0.5, instead of 1.5.
        object.AddComponent<Rigidbody>().SetAngularDrag(5.0f);
        c.add(object);
        // 5 m between centres keeps even the widest object, the sphere with its scaled radius of
        // 1.5, clear of its neighbours.
        x += 5.0f;
    }
    Steps(150);
    for (const Case& c : cases)
        EXPECT_NEAR(scene->Find(c.name)->Transform().Position().y, c.restingHeight, 0.02f) << c.name;
}

TEST_F(ShapeTest, ReplacingTheMeshRebuildsTheShape) {
    GameObject& floor = scene->CreateGameObject("Floor");
    MeshCollider& collider = floor.AddComponent<MeshCollider>(Square(1.0f));
    EXPECT_NEAR(DropAt(0.0f, 0.0f), 0.25f, 0.02f);
    // The new square covers x = 4 to 6. The transform is not touched, so the change of mesh alone
    // has to remove the old shape and build the new one.
    collider.SetSharedMesh(Square(1.0f, {5.0f, 0.0f, 0.0f}));
    EXPECT_LT(DropAt(0.0f, 0.0f), -1.0f);
    EXPECT_NEAR(DropAt(5.0f, 0.0f), 0.25f, 0.02f);
}

TEST_F(ShapeTest, UnusableShapesWarnAndCollideWithNothing) {
    Testing::LogCapture capture;
    GameObject& empty = scene->CreateGameObject("Empty");
    empty.AddComponent<MeshCollider>();
    GameObject& broken = scene->CreateGameObject("Broken");
    auto mesh = Square(1.0f);
    // The square has four vertices, so index 9 is out of range. Three indices are added to keep
    // the count a multiple of three, which leaves the range as the only thing wrong with the mesh.
    mesh->indices.push_back(9);
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    broken.AddComponent<MeshCollider>(mesh);
    GameObject& dynamic = scene->CreateGameObject("Dynamic");
    dynamic.AddComponent<Rigidbody>();
    dynamic.AddComponent<MeshCollider>(Square(1.0f));
    // Several steps are run so that a warning repeated in each of them would push the count below
    // past 3.
    Steps(3);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "MeshCollider on \"Empty\" cannot collide: it has no mesh"));
    EXPECT_TRUE(
        capture.ContainsSubstring("\"Broken\" cannot collide: its mesh has an index past its last vertex"));
    EXPECT_TRUE(capture.ContainsSubstring("MeshCollider on \"Dynamic\" is left out of its dynamic body"));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 3) << "each said once";
    // The broken mesh would be a floor right here if its two good triangles were still used.
    EXPECT_LT(DropAt(0.0f, 0.0f), -1.0f);
    EXPECT_LT(dynamic.Transform().Position().y, 0.0f) << "the body itself still falls";
}

TEST_F(ShapeTest, KinematicMeshPushes) {
    Floor();
    GameObject& wall = scene->CreateGameObject("Wall");
    wall.Transform().SetPosition({-2.0f, 0.0f, 0.0f});
    wall.Transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    wall.AddComponent<Rigidbody>().SetKinematic(true);
    // The mesh spans x = 0 to 2, and the turn of 90 degrees about z stands it upright, from y = 0
    // to 2. Its front then looks towards -x, away from the box, so the box is pushed by the back
    // of the triangles.
    wall.AddComponent<MeshCollider>(Square(1.0f, {1.0f, 0.0f, 0.0f}));
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f}, 1.0f, glm::vec3(0.5f));
    Steps(20);
    for (int i = 0; i < 40; ++i) {
        wall.Transform().SetPosition(wall.Transform().Position() + glm::vec3(0.05f, 0.0f, 0.0f));
        world->Step(PhysicsTesting::Step);
    }
    // The wall stops at -2 + 40 × 0.05 = 0, exactly where the centre of the box started.
    EXPECT_GT(box.Transform().Position().x, 0.2f);
}

TEST_F(ShapeTest, BouncinessAndFrictionAreAveragedPerContact) {
    GameObject& floor = Floor();
    // The material is given as friction, then bounciness.
    floor.GetComponent<BoxCollider>()->SetMaterial({0.5f, 1.0f});
    auto bounceHeight = [&](float bounciness, float x) {
        GameObject& ball = Ball("Ball", {x, 2.5f, 0.0f});
        ball.GetComponent<Engine::SphereCollider>()->SetMaterial({0.5f, bounciness});
        float highestAfterLanding = 0.0f;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            world->Step(PhysicsTesting::Step);
            const float y = ball.Transform().Position().y;
            // The ball rests with its centre at 0.5, so 0.6 counts as touching down. Without this
            // flag the starting height of 2.5 would always be the highest.
            landed = landed || y < 0.6f;
            if (landed)
                highestAfterLanding = std::max(highestAfterLanding, y);
        }
        return highestAfterLanding;
    };
    EXPECT_GT(bounceHeight(1.0f, -5.0f), 2.0f) << "1 with 1: all but a little of the fall comes back";
    // A bounciness of 0.5 returns half the speed and so a quarter of the 2 m fall: the centre
    // rises to about 0.5 + 0.5 = 1 m. Multiplied instead of averaged, 0 with 1 would give no
    // bounce at all.
    const float half = bounceHeight(0.0f, 5.0f);
    EXPECT_GT(half, 0.8f) << "0 with 1 averages to 0.5";
    EXPECT_LT(half, 1.3f);

    auto slide = [&](float friction, float z) {
        GameObject& box = Box("Slider", {0.0f, 0.5f, z});
        box.GetComponent<BoxCollider>()->SetMaterial({friction, 0.0f});
        // The box settles on the floor before it is pushed, so that friction acts on it from the
        // start of the slide.
        Steps(5);
        box.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
        Steps(50);
        return box.Transform().Position().x;
    };
    // Averaged with the floor's 0.5: 0.25 decelerates by 2.45 m/s², so after 1 s it has gone
    // 3 - 2.45 / 2 = 1.77 m; 0.75 stops it within 9 / (2 × 7.36) = 0.61 m. (Multiplied, as Bullet
    // would by default, they would give 3 m and 0.92 m.)
    EXPECT_NEAR(slide(0.0f, 5.0f), 1.77f, 0.08f);
    EXPECT_NEAR(slide(1.0f, -5.0f), 0.61f, 0.08f);
}

// A body of two colliders with different bounciness: each contact takes its own collider's
// material, so the bouncier end rises higher and the body turns.
TEST_F(ShapeTest, EachColliderOfACompoundKeepsItsMaterial) {
    GameObject& floor = Floor();
    floor.GetComponent<BoxCollider>()->SetMaterial({0.5f, 1.0f});
    auto tilt = [&](float leftBounce, float rightBounce, float z) {
        GameObject& body = scene->CreateGameObject("Bar");
        body.Transform().SetPosition({0.0f, 2.0f, z});
        body.AddComponent<Rigidbody>();
        const float bounces[] = {leftBounce, rightBounce};
        for (int side = 0; side < 2; ++side) {
            GameObject& end = scene->CreateGameObject(side == 0 ? "Left" : "Right", &body.Transform());
            end.Transform().SetLocalPosition({side == 0 ? -1.0f : 1.0f, 0.0f, 0.0f});
            end.AddComponent<BoxCollider>(glm::vec3(0.5f)).SetMaterial({0.5f, bounces[side]});
        }
        // The ends fall 1.75 m, which takes about 0.6 s of these 0.9 s. The remaining 0.3 s let
        // the bar turn after its first contact.
        Steps(45);
        // The angle of the whole rotation, whatever its axis, so a tilt to either side counts.
        return glm::degrees(glm::angle(body.Transform().Rotation()));
    };
    // With the floor's 1, both ends average to 0.8 and rise alike. In the second call the averages
    // are 0.5 and 1, and the right end leaves the floor twice as fast as the left.
    EXPECT_LT(tilt(0.6f, 0.6f, -5.0f), 1.0f);
    EXPECT_GT(tilt(0.0f, 1.0f, 5.0f), 5.0f);
}

TEST_F(ShapeTest, RaycastFindsTheNearestOnTheMaskAndSkipsTriggers) {
    constexpr int Hidden = 7;
    // Seen from the origin along z, the front faces come at 0.75 (the trigger Zone), 1.5 (Near)
    // and 4.5 (Far), so each query below has its own right answer.
    GameObject& near = Box("Near", {0.0f, 0.0f, 2.0f});
    near.SetLayer(Hidden);
    Box("Far", {0.0f, 0.0f, 5.0f});
    GameObject& zone = scene->CreateGameObject("Zone");
    zone.Transform().SetPosition({0.0f, 0.0f, 1.0f});
    zone.AddComponent<BoxCollider>(glm::vec3(0.5f)).SetTrigger(true);
    world->SyncTransforms();

    Engine::RaycastHit hit;
    // The direction has length 3 on purpose: the distance must still come back in metres, 1.5, and
    // not in multiples of the direction, 0.5.
    ASSERT_TRUE(
        world->Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, 100.0f, Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(&hit.collider->GameObject(), &near);
    EXPECT_EQ(hit.rigidbody, near.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);

    ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~Engine::LayerMask::FromLayer(Hidden), hit));
    EXPECT_EQ(hit.collider->GameObject().Name(), "Far");
    // The last argument lets triggers be hit, and Zone is then the nearest.
    ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Engine::LayerMask::Everything(), hit, true));
    EXPECT_EQ(hit.collider->GameObject().Name(), "Zone");
    // A ray of 1 m ends before Near at 1.5. It does pass through Zone at 0.75, which stays skipped
    // because triggers are not asked for.
    EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, 1.0f, Engine::LayerMask::Everything(), hit))
        << "too short";
    // A zero vector has no direction to normalise; the answer is a miss.
    EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 0}, 10.0f, Engine::LayerMask::Everything(), hit));
}

TEST_F(ShapeTest, RaycastNamesTheChildColliderOfACompound) {
    GameObject& body = scene->CreateGameObject("Body");
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    for (float x : {-2.0f, 2.0f}) {
        GameObject& part = scene->CreateGameObject(x < 0 ? "Left" : "Right", &body.Transform());
        part.Transform().SetLocalPosition({x, 0.0f, 0.0f});
        part.AddComponent<BoxCollider>();
    }
    world->SyncTransforms();
    Engine::RaycastHit hit;
    // The two boxes belong to one rigid body on their parent. The ray down at x = 2 must name the
    // child's collider but the parent's body.
    ASSERT_TRUE(world->Raycast({2.0f, 5.0f, 0.0f}, {0, -1, 0}, 10.0f, Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider->GameObject().Name(), "Right");
    EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
    ASSERT_TRUE(world->Raycast({-2.0f, 5.0f, 0.0f}, {0, -1, 0}, 10.0f, Engine::LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider->GameObject().Name(), "Left");
}

}  // namespace
