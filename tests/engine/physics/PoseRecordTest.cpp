/*
 * Checks that a pose record rebuilds a transform's world matrix to the last bit and reports a move
 * just when that matrix changed. The first fixture tests this on a bare chain of three transforms,
 * without a physics world. The second runs whole simulations in which game code touches transforms
 * between steps: changes that cancel out must leave the result bit identical, while real moves
 * must reach the bodies and colliders. Those runs each start from a new scene and world, so they
 * differ only in what the game code did.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/detail/PoseRecord.h"

#include <cstring>
#include <functional>

namespace {

using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Transform;
using Engine::PhysicsDetail::PoseRecord;
using PhysicsTesting::PhysicsFixture;

// Stricter than ==, which would accept 0.0 against -0.0.
bool SameBits(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0;
}

// holder → anchor → child, with rotations, a mirror and scales that leave no bit of the product to
// chance.
class PoseRecordTest : public testing::Test {
protected:
    // Each transform is the parent of the next, so the initialisers rely on the members being
    // declared in the order scene, holder, anchor, child.
    PoseRecordTest()
        : holder(scene.CreateGameObject("holder").Transform()),
          anchor(scene.CreateGameObject("anchor", &holder).Transform()),
          child(scene.CreateGameObject("child", &anchor).Transform()) {
        // The quaternions passed in are not of unit length: here 0.81 + 0.01 + 0.09 + 0.04 = 0.95.
        holder.SetLocalPositionAndRotation({3.1f, -0.7f, 12.3f}, glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
        holder.SetLocalScale({1.5f, 0.5f, -2.0f});
        anchor.SetLocalPositionAndRotation({0.3f, 1.9f, -4.4f}, glm::quat(0.2f, 0.7f, 0.1f, -0.4f));
        anchor.SetLocalScale({0.75f, 1.25f, 3.0f});
        child.SetLocalPositionAndRotation({-1.1f, 0.2f, 0.9f}, glm::quat(0.3f, -0.2f, 0.8f, 0.1f));
    }
    // Owns the objects behind the three references below, so it must be declared before them.
    Engine::Scene scene;
    Transform& holder;
    Transform& anchor;
    Transform& child;
};

// The levels count the transforms, from the given one upwards, whose local values are kept. With
// child and 2 these are child and anchor, with holder above them; with holder and 2 the chain ends
// after one.
TEST_F(PoseRecordTest, KeptLocalValuesRebuildTheMatrixBitForBit) {
    struct Case {
        const char* name;
        Transform* transform;
        int levels;
    } cases[] = {
        {"a root", &holder, 1},
        {"under a parent", &anchor, 1},
        {"two levels over a parent", &child, 2},
        {"two levels up to a root", &anchor, 2},
        {"more levels than the chain", &holder, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.SetLocalPosition(anchor.LocalPosition());  // nothing built before the record
        PoseRecord record;
        record.KeepLocal(*c.transform, c.levels);
        EXPECT_TRUE(SameBits(record.Matrix(), c.transform->LocalToWorldMatrix()));
        EXPECT_FALSE(record.Moved(*c.transform));
    }
}

// One record kept again and again, as write-back does step after step, while the chain changes.
TEST_F(PoseRecordTest, KeptAgainItFollowsEveryChangeOfTheChain) {
    // A second root, so that anchor can change to a parent with a different pose.
    Transform& other = scene.CreateGameObject("other").Transform();
    other.SetLocalPosition({-5.0f, 2.0f, 1.0f});
    // The cases build on each other and their order matters: "the new parent" changes other, which
    // affects anchor only because the case before it put anchor there.
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"the transform",
         [&] {
             anchor.SetLocalPosition({1.0f, 2.0f, 3.0f});
         }},
        {"nothing", [] {}},
        {"the parent",
         [&] {
             holder.SetLocalPosition({0.5f, 0.0f, 0.0f});
         }},
        {"a new parent", [&] { anchor.SetParent(&other, false); }},
        {"the new parent",
         [&] {
             other.SetLocalScale({2.0f, 2.0f, 2.0f});
         }},
        {"back under a root", [&] { anchor.SetParent(nullptr, false); }},
        {"under the first parent again", [&] { anchor.SetParent(&holder, false); }},
    };
    // Declared outside the loop on purpose: each KeepLocal meets what the previous case left in
    // the record, so a stale parent or local value would show up as a wrong matrix.
    PoseRecord record;
    PoseRecord childRecord;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        record.KeepLocal(anchor, 1);
        // The child itself is never changed. Every change reaches it from above, through anchor at
        // the second kept level or through anchor's parent.
        childRecord.KeepLocal(child, 2);
        EXPECT_TRUE(SameBits(record.Matrix(), anchor.LocalToWorldMatrix()));
        EXPECT_TRUE(SameBits(childRecord.Matrix(), child.LocalToWorldMatrix()));
    }
}

// Every kind of record reads a change as a move exactly when the world matrix changed bit for bit.
TEST_F(PoseRecordTest, MovedOnlyWhenTheWorldMatrixChanged) {
    // Copies of the starting values, used both to undo a change exactly and to reset the chain
    // before each case.
    const glm::vec3 holderAt = holder.LocalPosition();
    const glm::vec3 childAt = child.LocalPosition();
    // The small moves are still large enough to survive rounding: near holder's z of 12.3 floats
    // lie about 1e-6 apart, so adding 1e-3 does change the value.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool moved;
    } cases[] = {
        {"nothing", [] {}, false},
        {"values set back",
         [&] {
             child.SetLocalPosition({9, 9, 9}), child.SetLocalPosition(childAt);
         },
         false},
        {"a parent moved and back",
         [&] {
             holder.SetLocalPosition({0, 0, 0}), holder.SetLocalPosition(holderAt);
         },
         false},
        // Another quaternion, the same rotation matrix to the bit.
        {"the opposite quaternion", [&] { child.SetLocalRotation(-child.LocalRotation()); }, false},
        {"moved", [&] { child.SetLocalPosition(childAt + glm::vec3(0, 1e-3f, 0)); }, true},
        {"a parent moved", [&] { holder.SetLocalPosition(holderAt + glm::vec3(0, 0, 1e-3f)); }, true},
        {"a new parent", [&] { child.SetParent(&holder, false); }, true},
    };
    for (const Case& c : cases) {
        // Level 0 stands for a record that keeps the finished world matrix; 1 and 2 keep local
        // values to that depth.
        for (const int levels : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", levels " << levels);
            // Undoes the previous case, including the one that leaves child under holder.
            holder.SetLocalPosition(holderAt);
            child.SetParent(&anchor, false);
            // With all components 0.5 each product is exactly 0.25, and negating all four leaves
            // the products, and so the rotation matrix, unchanged.
            child.SetLocalPositionAndRotation(childAt, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
            PoseRecord record;
            if (levels == 0)
                record.Keep(child.LocalToWorldMatrix());
            else
                record.KeepLocal(child, levels);
            // A copy, taken before the change, to compare with the matrix after it.
            const glm::mat4 before = child.LocalToWorldMatrix();
            c.change();
            // Asked before the test requests the new world matrix, so Moved has to notice the
            // change without that help.
            EXPECT_EQ(record.Moved(child), c.moved);
            EXPECT_EQ(!SameBits(before, child.LocalToWorldMatrix()), c.moved) << "the case itself";
            // When no move is reported, the record's matrix must still be the current one.
            if (!c.moved) {
                EXPECT_TRUE(SameBits(record.Matrix(), child.LocalToWorldMatrix()));
            }
        }
    }
}

// A tumbling box under a turned holder, and a compound body whose collider sits on a child object.
class PoseFollowTest : public PhysicsFixture {
protected:
    // Plain pointers to objects owned by the scene; they dangle once the scene is replaced, so
    // each run calls Build again.
    struct Pieces {
        Transform* holder;
        GameObject* box;
        GameObject* compound;
        Transform* part;
    };

    // The box and the compound start well apart, at x = 0 and x = 6, and both fall from above the
    // floor.
    Pieces Build() {
        Floor();
        Pieces p{};
        p.holder = &scene->CreateGameObject("Holder").Transform();
        p.holder->SetLocalPositionAndRotation({1.0f, 0.25f, -2.0f}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        p.box = &Box("Box", {0.0f, 3.0f, 0.0f});
        // Parented with true to keep its place in the world; the angles set next are then relative
        // to the turned holder.
        p.box->Transform().SetParent(p.holder, true);
        p.box->Transform().SetLocalEulerAngles({20.0f, 10.0f, 35.0f});
        p.compound = &scene->CreateGameObject("Compound");
        p.compound->Transform().SetPosition({6.0f, 8.0f, 0.0f});
        p.compound->AddComponent<Rigidbody>();
        // The body sits on the compound and its only collider on this child, so moving the part
        // shifts the collider without touching the body's own object.
        GameObject& part = scene->CreateGameObject("Part", &p.compound->Transform());
        part.Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        part.AddComponent<Engine::BoxCollider>();
        p.part = &part.Transform();
        return p;
    }

    // Compared with memcmp, so it must stay free of padding: now it is thirteen floats.
    struct Outcome {
        glm::vec3 boxPosition, compoundPosition, boxVelocity;
        glm::quat boxRotation;
    };

    // 60 steps; `meddle` acts as game code after each.
    Outcome Run(const std::function<void(Pieces&)>& meddle) {
        scene = std::make_unique<Engine::Scene>("Run");
        world = std::make_unique<Engine::PhysicsWorld>(*scene);
        Pieces p = Build();
        for (int i = 0; i < 60; ++i) {
            world->Step(PhysicsTesting::Step);
            meddle(p);
        }
        Rigidbody& box = *p.box->GetComponent<Rigidbody>();
        return {box.Position(), p.compound->GetComponent<Rigidbody>()->Position(), box.Velocity(),
                box.Rotation()};
    }
};

// The first run is left alone and the second moves the box, its holder and the part away and back
// after every step.
TEST_F(PoseFollowTest, ValuesSetBackToTheWrittenPoseLeaveTheRunBitIdentical) {
    const Outcome alone = Run([](Pieces&) {});
    const Outcome meddled = Run([](Pieces& p) {
        Transform& box = p.box->Transform();
        // Restored from a saved copy, since adding 5 and subtracting it again could round to a
        // different value.
        const glm::vec3 boxAt = box.LocalPosition();
        box.SetLocalPosition(boxAt + glm::vec3(5.0f));
        box.SetLocalPosition(boxAt);
        const glm::vec3 holderAt = p.holder->LocalPosition();
        p.holder->SetLocalPosition(holderAt - glm::vec3(1.0f));
        p.holder->SetLocalPosition(holderAt);
        const glm::vec3 partAt = p.part->LocalPosition();
        p.part->SetLocalPosition(partAt * 2.0f);
        p.part->SetLocalPosition(partAt);
        (void)box.Position();
    });
    EXPECT_EQ(std::memcmp(&alone, &meddled, sizeof(Outcome)), 0);
    EXPECT_LT(alone.boxPosition.y, 1.0f) << "the box fell and met the floor";
}

TEST_F(PoseFollowTest, GameCodeMovesAfterAWriteBackAreFollowed) {
    // Shifts are in world axes. Moving the holder by 3 along z carries the box by the same 3,
    // although the holder is turned. Moving the part leaves the box where it was, as the two are
    // not related.
    struct Case {
        const char* name;
        std::function<void(Pieces&)> move;
        glm::vec3 boxShift;  // m, against the unmoved run
        bool partMoved;      // the compound's collider went from +1 m to -1 m beside its object
    } cases[] = {
        {"the box",
         [](Pieces& p) {
             p.box->Transform().SetPosition(p.box->Transform().Position() + glm::vec3(4, 0, 0));
         },
         {4, 0, 0},
         false},
        {"its holder",
         [](Pieces& p) { p.holder->SetPosition(p.holder->Position() + glm::vec3(0, 0, 3)); },
         {0, 0, 3},
         false},
        {"the collider on the compound's child object",
         [](Pieces& p) {
             p.part->SetLocalPosition({-1.0f, 0.0f, 0.0f});
         },
         {0, 0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by the bool meddle: 0 is the untouched run, 1 the one with the move.
        glm::vec3 boxAt[2];
        for (const bool meddle : {false, true}) {
            scene = std::make_unique<Engine::Scene>("Run");
            world = std::make_unique<Engine::PhysicsWorld>(*scene);
            Pieces p = Build();
            // Moved in the air, after the pose of step 5 was written back.
            for (int step = 0; step < 6; ++step) {
                world->Step(PhysicsTesting::Step);
                // The move comes after the fifth step, leaving one more step in which the world
                // has to pick it up.
                if (step == 4 && meddle)
                    c.move(p);
            }
            boxAt[meddle] = p.box->GetComponent<Rigidbody>()->Position();
            // The expected place of the part: one unit to the side of the body, on the -x side
            // once it was moved. This holds while the compound has not turned.
            const glm::vec3 beside = p.compound->GetComponent<Rigidbody>()->Position() +
                                     glm::vec3(meddle && c.partMoved ? -1 : 1, 0, 0);
            // Read only when Raycast returns true, because && stops before the name check. The ray
            // starts 5 above the part and ends 5 below it, which near y = 8 is still short of the
            // floor.
            Engine::RaycastHit hit;
            EXPECT_TRUE(world->Raycast(beside + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f,
                                       Engine::LayerMask::Everything(), hit) &&
                        hit.collider->GameObject().Name() == "Part")
                << "the compound's collider where its object is now";
        }
        // Compared with a tolerance, not bit for bit, because adding the shift to a position
        // rounds.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(boxAt[1][i] - boxAt[0][i], c.boxShift[i], 1e-3f);
    }
}

}  // namespace
