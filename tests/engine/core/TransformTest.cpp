/*
 * Checks the position, rotation and scale of transforms, alone and in a parent-child tree. Local
 * values are set, and world values are derived from them through the parents and cached, so a
 * change above must reach what lies below. World setters and reparenting go the other way and work
 * out local values from a world pose. Further tests cover path lookup, marks that tell whether a
 * transform changed since a given moment, and a rebuilt matrix that must match the cached one
 * exactly.
 */
#include "engine/core/Scene.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <functional>

namespace {

using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is 1 or -1 when the rotations are equal, so its size is
    // what counts.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kEps);
}

TEST(TransformEuler, FollowsTheZThenXThenYConvention) {
    struct Case {
        glm::vec3 euler;
        // Where the local +Z, +X and +Y axes end up. For 30, 0, 90 the right axis (1, 0, 0) first
        // turns about Z to (0, 1, 0), then about X to (0, 0.866, 0.5).
        glm::vec3 forward, right, up;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        // Rx then Ry applied after: only a Y-after-X order gives these.
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
        // Rz first, then Rx.
        {{30, 0, 90}, {0, -0.5f, 0.8660254f}, {0, 0.8660254f, 0.5f}, {-1, 0, 0}},
    };
    Scene scene;
    Transform& t = scene.CreateGameObject("t").Transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward);
        ExpectNear(t.Right(), c.right);
        ExpectNear(t.Up(), c.up);
    }
}

TEST(TransformEuler, RoundTripsIntoTheZeroTo360Range) {
    struct Case {
        // Angles come back between 0 and 360, so -10 reads as 350 and 400 as 40. The X angles stay
        // within 90 degrees of level, where the three angles are unique.
        glm::vec3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 0, 0}, {0, 0, 0}},
        {{45, 400, 0}, {45, 40, 0}},  {{80, 170, 250}, {80, 170, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion(c.in)), c.out, 2e-3f);
    }
    // At gimbal lock only the rotation itself is defined.
    for (glm::vec3 locked : {glm::vec3(90, 30, 20), glm::vec3(-90, 10, 50)}) {
        const glm::quat q = Transform::EulerToQuaternion(locked);
        ExpectSameRotation(Transform::EulerToQuaternion(Transform::QuaternionToEuler(q)), q);
    }
}

class TransformHierarchy : public testing::Test {
protected:
    TransformHierarchy()
        : parent(scene.CreateGameObject("parent").Transform()),
          child(scene.CreateGameObject("child", &parent).Transform()) {
        parent.SetLocalPosition({1, 2, 3});
        parent.SetLocalEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 0, 0});
    }
    // Must be declared before the two references, which are bound to objects created in it.
    Scene scene;
    Transform& parent;
    Transform& child;
};

TEST_F(TransformHierarchy, WorldValuesComposeParentPositionRotationAndScale) {
    // The local offset (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about Y to (0, 0, -2),
    // and moved by (1, 2, 3) to (1, 2, 1).
    ExpectNear(child.Position(), {1, 2, 1});
    ExpectSameRotation(child.Rotation(), parent.Rotation());
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // In the parent's space the point is (1, 0, 1). Scaling gives (2, 0, 2), turning gives (2, 0,
    // -2), and the parent's position brings it to (3, 2, 1).
    ExpectNear(child.TransformPoint({0, 0, 1}), {3, 2, 1});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({0.5f, -1, 4})), {0.5f, -1, 4});
    // A direction is only rotated: the parent's scale of 2 does not lengthen it and its position
    // does not shift it.
    ExpectNear(child.TransformDirection({0, 0, 1}), {1, 0, 0});
    // glm stores matrices by column, and column 3 holds the translation.
    ExpectNear(glm::vec3(child.LocalToWorldMatrix()[3]), child.Position());
}

TEST_F(TransformHierarchy, CachedWorldValuesFollowChangesAbove) {
    ExpectNear(child.Position(), {1, 2, 1});  // fills the cache
    parent.SetLocalPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 0, -2});
    parent.SetLocalRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.Position(), {2, 0, 0});
    GameObject& grand = scene.CreateGameObject("grand");
    grand.Transform().SetLocalPosition({0, 10, 0});
    // The new object is not above the child yet, so moving it has no effect here.
    ExpectNear(child.Position(), {2, 0, 0});
    // With false the local values are kept, so the new parent's height of 10 is added to the world
    // position.
    parent.SetParent(&grand.Transform(), false);
    ExpectNear(child.Position(), {2, 10, 0});
}

TEST_F(TransformHierarchy, WorldSettersInvertTheParent) {
    const glm::quat rotation = Transform::EulerToQuaternion({10, 20, 30});
    child.SetPositionAndRotation({5, -1, 7}, rotation);
    ExpectNear(child.Position(), {5, -1, 7});
    ExpectSameRotation(child.Rotation(), rotation);
    child.SetEulerAngles({0, 45, 0});
    ExpectNear(child.EulerAngles(), {0, 45, 0}, 2e-3f);
    // The parent is turned by 90 degrees, so a world angle of 45 needs a local one of 45 - 90 =
    // -45, which reads as 315.
    ExpectNear(child.LocalEulerAngles(), {0, 315, 0}, 2e-3f);
}

TEST_F(TransformHierarchy, SetParentKeepsWorldOrLocalValues) {
    const glm::vec3 world = child.Position();
    child.SetParent(nullptr);  // keeps the world pose by default
    ExpectNear(child.Position(), world);
    // The child takes over the parent's scale of 2 to keep its size in the world.
    ExpectNear(child.LocalScale(), {2, 2, 2});
    EXPECT_EQ(scene.RootObjects().size(), 2u);
    EXPECT_EQ(parent.ChildCount(), 0u);

    child.SetParent(&parent, true);
    ExpectNear(child.Position(), world);
    // Going back under the unchanged parent undoes the conversion and restores the first local
    // values.
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    ExpectNear(child.LocalScale(), {1, 1, 1});

    child.SetParent(nullptr, false);
    // The local position (1, 0, 0) is kept and, without a parent, is now the world position.
    ExpectNear(child.Position(), {1, 0, 0});
    EXPECT_EQ(&child.Root(), &child);
}

TEST_F(TransformHierarchy, SetParentRefusesCyclesAndOtherScenes) {
    Testing::LogCapture log;
    // Three refusals follow: a parent below its own child, a transform below itself, and a parent
    // from another scene. Each logs one error and changes nothing; a cycle would leave walks up
    // the parents without an end.
    parent.SetParent(&child);
    parent.SetParent(&parent);
    Scene other("other");
    child.SetParent(&other.CreateGameObject("elsewhere").Transform());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(&parent.GameObject().Scene(), &scene);
}

TEST_F(TransformHierarchy, FindWalksNamedPathsBelow) {
    Transform& leaf = scene.CreateGameObject("leaf", &child).Transform();
    EXPECT_EQ(parent.Find("child/leaf"), &leaf);
    EXPECT_EQ(parent.Find("child"), &child);
    // A transform's Find matches the first name among direct children only, so a deeper object
    // needs its path.
    EXPECT_EQ(parent.Find("leaf"), nullptr);
    EXPECT_EQ(parent.Find("child/nope"), nullptr);
    EXPECT_TRUE(leaf.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(leaf));
    EXPECT_EQ(scene.Find("parent/child/leaf"), &leaf.GameObject());
    // The scene's Find accepts a bare name at any depth, while a path with slashes starts at a
    // root object.
    EXPECT_EQ(scene.Find("leaf"), &leaf.GameObject());
    child.GameObject().SetActive(false);
    // The leaf is active itself, but its inactive parent hides it from both forms of the scene's
    // search.
    EXPECT_EQ(scene.Find("leaf"), nullptr);
    EXPECT_EQ(scene.Find("parent/child/leaf"), nullptr);
}

// A change at one transform reads as a change of it and of everything below it, and of nothing else;
// reading world values is no change.
TEST_F(TransformHierarchy, ChangeMarksSeeChangesAtAndAboveOnly) {
    Transform& leaf = scene.CreateGameObject("leaf", &child).Transform();
    Transform& sibling = scene.CreateGameObject("sibling", &parent).Transform();
    Transform& other = scene.CreateGameObject("other").Transform();
    struct Case {
        const char* name;
        std::function<void()> change;
        // The leaf is expected to follow the child's flag, and the sibling the parent's, as it
        // shares nothing else with the child.
        bool parentChanged, childChanged;
    } cases[] = {
        {"local position",
         [&] {
             child.SetLocalPosition({4, 5, 6});
         },
         false, true},
        {"local rotation", [&] { child.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }, false,
         true},
        {"local scale",
         [&] {
             child.SetLocalScale({1, 3, 1});
         },
         false, true},
        {"world pose",
         [&] {
             child.SetPositionAndRotation({0, 1, 0}, glm::quat(1, 0, 0, 0));
         },
         false, true},
        {"the same values again", [&] { child.SetLocalPosition(child.LocalPosition()); }, false, true},
        {"change above",
         [&] {
             parent.SetLocalPosition({0, 0, 9});
         },
         true, true},
        {"new parent", [&] { child.SetParent(&other, false); }, false, true},
        {"reads only",
         [&] {
             (void)leaf.LocalToWorldMatrix();
             (void)child.Position();
             (void)parent.Rotation();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case that moved the child elsewhere. It must come before the mark is taken,
        // or the move itself would count as a change.
        child.SetParent(&parent, false);
        const std::uint64_t before = Transform::ChangeMark();
        c.change();
        const std::uint64_t after = Transform::ChangeMark();
        EXPECT_EQ(parent.ChangedSince(before), c.parentChanged);
        EXPECT_EQ(child.ChangedSince(before), c.childChanged);
        EXPECT_EQ(leaf.ChangedSince(before), c.childChanged) << "below a change";
        EXPECT_EQ(sibling.ChangedSince(before), c.parentChanged);
        // Holds even when the child moves under this transform, since gaining a child does not
        // change its own values.
        EXPECT_FALSE(other.ChangedSince(before));
        EXPECT_FALSE(leaf.ChangedSince(after)) << "nothing since the later mark";
        // The last case changes nothing, and its second mark must still be greater than its first.
        EXPECT_LT(before, after);
    }
}

TEST(TransformChangeMarks, NewTransformsReadAsChangedSinceEarlierMarks) {
    // Taken before the scene exists: marks are not tied to one scene, so they can be compared with
    // transforms created later.
    const std::uint64_t before = Transform::ChangeMark();
    Scene scene;
    Transform& t = scene.CreateGameObject("t").Transform();
    EXPECT_TRUE(t.ChangedSince(before));
    EXPECT_FALSE(t.ChangedSince(Transform::ChangeMark()));
    const GameObject& clone = scene.Instantiate(t.GameObject(), &t);
    EXPECT_TRUE(clone.Transform().ChangedSince(before));
}

// What a record of local values rebuilds must be the cached matrix bit for bit, at every depth.
TEST_F(TransformHierarchy, ComposedMatrixIsTheCachedOneBitForBit) {
    // Uneven and negative scales under tilted rotations give matrix entries where another order of
    // operations would tend to show in the last bits.
    parent.SetLocalRotation(glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f)));
    parent.SetLocalScale({1.7f, 0.3f, -2.1f});
    child.SetLocalPositionAndRotation({0.1f, -7.3f, 2.9f},
                                      glm::normalize(glm::quat(0.2f, 0.7f, 0.1f, -0.4f)));
    child.SetLocalScale({0.5f, 1.25f, 3.0f});
    const glm::mat4 parentMatrix = Transform::ComposeLocalToWorld(
        nullptr, parent.LocalPosition(), parent.LocalRotation(), parent.LocalScale());
    // Builds on the composed parent matrix and not the cached one, so the match is carried down
    // from level to level.
    const glm::mat4 childMatrix = Transform::ComposeLocalToWorld(&parentMatrix, child.LocalPosition(),
                                                                 child.LocalRotation(), child.LocalScale());
    // Compares bytes, with no tolerance, so even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(&parentMatrix, &parent.LocalToWorldMatrix(), sizeof(glm::mat4)), 0);
    EXPECT_EQ(std::memcmp(&childMatrix, &child.LocalToWorldMatrix(), sizeof(glm::mat4)), 0);
}

}  // namespace
