#include "PhysicsFixture.h"

#include "engine/core/ObjectPool.h"

#include <gmock/gmock.h>

namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::Collision;
using Engine::GameObject;
using Engine::Rigidbody;
using PhysicsTesting::PhysicsFixture;
using PhysicsTesting::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

class ContactTest : public PhysicsFixture {
protected:
    // A static slab 4 m long (x from -2 to 2), its top at y = 0, with nothing around it.
    GameObject& Slab() {
        GameObject& slab = scene->CreateGameObject("Slab");
        slab.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        slab.AddComponent<BoxCollider>(glm::vec3(4.0f, 1.0f, 4.0f));
        return slab;
    }
};

// Rolled along the slab, the ball gets Enter in the step it lands, Stay in every later step on the
// slab (never in the first), and Exit once, in the step it leaves; the slab hears the same.
TEST_F(ContactTest, BallRollingOverAndOffASlabBeginsStaysAndEndsOnce) {
    GameObject& slab = Slab();
    GameObject& ball = Ball("Ball", {-1.5f, 0.5f, 0.0f});
    Listen(ball);
    Listen(slab);
    ball.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});

    enum class Seen { Nothing, Enter, Stay, Exit };
    std::vector<Seen> perStep;
    for (int i = 0; i < 120; ++i) {
        world->Step(PhysicsTesting::Step);
        const std::vector<std::string> step = TakeLog();
        if (step.empty()) {
            perStep.push_back(Seen::Nothing);
            continue;
        }
        // One event per side, the slab's first: it was registered first.
        ASSERT_EQ(step.size(), 2u) << "step " << i;
        if (step[1] == "Ball CollisionEnter Slab")
            perStep.push_back(Seen::Enter);
        else if (step[1] == "Ball CollisionStay Slab")
            perStep.push_back(Seen::Stay);
        else if (step[1] == "Ball CollisionExit Slab")
            perStep.push_back(Seen::Exit);
        else
            FAIL() << step[1];
        EXPECT_EQ(step[0], "Slab " + step[1].substr(5, step[1].size() - 10) + " Ball") << "step " << i;
    }
    // Enter, then stays without a gap, then one exit, then silence.
    ASSERT_EQ(perStep.front(), Seen::Enter);
    const auto exit = std::find(perStep.begin(), perStep.end(), Seen::Exit);
    ASSERT_NE(exit, perStep.end()) << "the ball never left the slab";
    EXPECT_GT(exit - perStep.begin(), 20) << "rolled at 3 m/s over 3.5 m";
    EXPECT_TRUE(std::all_of(perStep.begin() + 1, exit, [](Seen s) { return s == Seen::Stay; }));
    EXPECT_TRUE(std::all_of(exit + 1, perStep.end(), [](Seen s) { return s == Seen::Nothing; }));
    EXPECT_LT(ball.Transform().Position().y, -1.0f);
}

TEST_F(ContactTest, CollisionNamesTheOtherSideWithPointsNormalsAndVelocity) {
    GameObject& slab = Slab();
    GameObject& ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
    Recorder& ballSide = Listen(ball);
    Recorder& slabSide = Listen(slab);
    Collision enter;
    ballSide.onCollisionEnter = [&](const Collision& c) { enter = c; };
    ASSERT_TRUE(StepUntil([&] { return enter.collider != nullptr; }, 100));

    EXPECT_EQ(enter.collider, slab.GetComponent<Collider>());
    EXPECT_EQ(enter.gameObject, &slab);
    EXPECT_EQ(enter.rigidbody, nullptr) << "the slab is static";
    ASSERT_GE(enter.contactCount, 1);
    EXPECT_NEAR(enter.contacts[0].normal.y, 1.0f, 1e-3f) << "from the slab towards the ball";
    // At 5.4 m/s the ball sinks up to a step's travel (11 cm) into the slab before it is stopped.
    EXPECT_NEAR(enter.contacts[0].point.y, -0.05f, 0.06f);
    EXPECT_LE(enter.contacts[0].separation, 0.01f);
    // Dropped from 1.5 m: about 5.4 m/s at impact.
    EXPECT_NEAR(enter.relativeVelocity.y, 5.4f, 0.3f) << "the slab, seen from the falling ball, comes up";
    EXPECT_GT(enter.impulse.y, 0.0f) << "the landing pushed the ball up";

    const Collision& mirrored = slabSide.lastCollision;
    EXPECT_EQ(mirrored.gameObject, &ball);
    EXPECT_EQ(mirrored.rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(mirrored.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(mirrored.relativeVelocity.y, -enter.relativeVelocity.y, 1e-5f);
}

TEST_F(ContactTest, BodyCrossingATriggerEntersStaysAndExitsWithoutBeingTouched) {
    GameObject& zone = scene->CreateGameObject("Zone");
    zone.Transform().SetPosition({0.0f, 0.0f, 0.0f});
    zone.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
    Listen(zone);
    GameObject& ball = Ball("Ball", {0.0f, 3.0f, 0.0f}, 0.25f);
    Listen(ball);
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetDrag(0.0f);

    std::vector<std::string> all;
    for (int i = 0; i < 80; ++i) {
        world->Step(PhysicsTesting::Step);
        for (std::string& line : TakeLog())
            all.push_back(std::move(line));
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "Zone TriggerEnter Ball");
    EXPECT_EQ(all[1], "Ball TriggerEnter Zone");
    const auto stays = std::count(all.begin(), all.end(), "Zone TriggerStay Ball");
    EXPECT_GT(stays, 5);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Ball TriggerStay Zone"), stays);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Zone TriggerExit Ball"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Ball TriggerExit Zone"), 1);
    EXPECT_EQ(all.back(), "Ball TriggerExit Zone");
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(),
                      [](const std::string& line) { return line.find("Collision") != std::string::npos; }),
        0);
    // Free fall all along: 80 steps of gravity, nothing pushed back.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 80 * PhysicsTesting::Step, 1e-3f);
}

TEST_F(ContactTest, LayerMatrixBlocksContactsAndLayerChangesTakeEffect) {
    constexpr int Player = 8;
    constexpr int Ghost = 9;
    world->SetLayerCollision(Player, Ghost, false);
    EXPECT_FALSE(world->GetLayerCollision(Ghost, Player));
    EXPECT_TRUE(world->GetLayerCollision(Player, Player));

    GameObject& slab = Slab();
    slab.SetLayer(Ghost);
    Listen(slab);
    GameObject& ball = Ball("Ball", {0.0f, 0.6f, 0.0f});
    ball.SetLayer(Player);
    Steps(30);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_LT(ball.Transform().Position().y, -0.5f) << "fell through";

    // A box resting on the slab, moved to the blocked layer mid-contact, falls through with one exit.
    GameObject& box = Box("Box", {1.0f, 0.5f, 1.0f});
    Steps(40);
    EXPECT_NEAR(box.Transform().Position().y, 0.5f, 0.02f);
    TakeLog();
    box.SetLayer(Player);
    Steps(30);
    const std::vector<std::string> after = TakeLog();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Slab CollisionExit Box"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "Slab CollisionStay Box"), 0);
    EXPECT_LT(box.Transform().Position().y, 0.0f);

    // Allowing the pair again at run time lets the next ball land.
    world->SetLayerCollision(Player, Ghost, true);
    GameObject& second = Ball("Second", {-1.0f, 0.6f, -1.0f});
    second.SetLayer(Player);
    Steps(40);
    EXPECT_NEAR(second.Transform().Position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ListenersHearInTheOrderOfTheCollidersIds) {
    GameObject& floor = Floor();
    Listen(floor);
    for (const char* name : {"Carl", "Ann", "Bea"})
        Box(name, {static_cast<float>(name[0] - 'A') * 3.0f, 0.5f, 0.0f});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Floor CollisionEnter Carl", "Floor CollisionEnter Ann",
                                       "Floor CollisionEnter Bea"))
        << "creation order, not names or positions";
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Floor CollisionStay Carl", "Floor CollisionStay Ann",
                                       "Floor CollisionStay Bea", "Floor CollisionStay Carl",
                                       "Floor CollisionStay Ann", "Floor CollisionStay Bea"));
}

TEST_F(ContactTest, DeactivatedMidContactTheOtherSideGetsOneExitAndItselfNone) {
    GameObject& slab = Slab();
    Listen(slab);
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Recorder& ballSide = Listen(ball);
    int stays = 0;
    ballSide.onCollisionStay = [&](const Collision&) {
        if (++stays == 3)
            ball.SetActive(false);
    };
    Steps(10);
    const std::vector<std::string> lines = TakeLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Slab CollisionExit Ball"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ball CollisionExit Slab"), 0) << "inactive: not called";
    EXPECT_EQ(lines.back(), "Slab CollisionExit Ball");
    EXPECT_EQ(stays, 3);

    // Back in play, it starts over with a new contact.
    ball.SetActive(true);
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Slab CollisionEnter Ball", "Ball CollisionEnter Slab",
                                       "Slab CollisionStay Ball", "Ball CollisionStay Slab"));
}

// Destroyed in a callback and freed before the next step: the survivor is never handed a dangling
// collider (run under AddressSanitizer), and nothing is called on the freed side.
TEST_F(ContactTest, DestroyedAndFreedMidContactIsNeverNamedAgain) {
    GameObject& slab = Slab();
    Listen(slab);
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Recorder& ballSide = Listen(ball);
    ballSide.onCollisionStay = [&](const Collision&) { Engine::Destroy(ball); };
    Steps(3);
    scene->FlushDestroyed();
    TakeLog();
    Steps(5);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(world->ContactPairCount(), 0u);
}

// Destroyed but not yet freed (several steps in one frame): its contacts end at the next step and the
// survivor is told, with the collider still valid.
TEST_F(ContactTest, DestroyedButNotYetFreedEndsItsContactsAtTheNextStep) {
    GameObject& slab = Slab();
    Listen(slab);
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Steps(2);
    TakeLog();
    Engine::Destroy(ball);
    Steps(3);
    EXPECT_THAT(TakeLog(), ElementsAre("Slab CollisionExit Ball"));
    scene->FlushDestroyed();
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// The runtime's case: a contact handler returns the other object to its pool, another spawns one.
TEST_F(ContactTest, CallbacksMayReturnTheOtherToItsPoolAndSpawnMore) {
    Engine::Scene templates("Templates", Engine::SceneKind::Templates);
    GameObject& crate = templates.CreateGameObject("Crate");
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Recorder>(&log);
    Engine::ObjectPool pool(*scene, crate);

    GameObject& slab = Slab();
    Recorder& slabSide = Listen(slab);
    GameObject& first = pool.Spawn(nullptr, {-1.0f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    int spawned = 0;
    slabSide.onCollisionEnter = [&](const Collision& c) {
        if (c.gameObject == &first && spawned == 0) {
            pool.Return(first);
            ++spawned;
            pool.Spawn(nullptr, {1.0f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
        }
    };
    Steps(4);
    const std::vector<std::string> lines = TakeLog();
    EXPECT_EQ(spawned, 1);
    // Returned before its own side was told, the crate hears nothing of its first contact; the pool
    // hands the same object out again at its new place, where a new contact begins.
    EXPECT_THAT(lines, ElementsAre("Slab CollisionEnter Crate", "Slab CollisionExit Crate",
                                   "Slab CollisionEnter Crate", "Crate CollisionEnter Slab",
                                   "Slab CollisionStay Crate", "Crate CollisionStay Slab",
                                   "Slab CollisionStay Crate", "Crate CollisionStay Slab"));
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(world->ContactPairCount(), 1u);
}

TEST_F(ContactTest, ARigidbodyHearsTheContactsOfItsChildColliders) {
    Floor();
    GameObject& body = scene->CreateGameObject("Body");
    body.Transform().SetPosition({0.0f, 2.0f, 0.0f});
    body.AddComponent<Rigidbody>();
    Listen(body);
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = scene->CreateGameObject(x < 0 ? "Left" : "Right", &body.Transform());
        part.Transform().SetLocalPosition({x, 0.0f, 0.0f});
        part.AddComponent<BoxCollider>(glm::vec3(0.5f));
    }
    Steps(80);
    // Both feet down, level: the centre of mass is between them.
    EXPECT_NEAR(body.Transform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(glm::angle(body.Transform().Rotation()), 0.0f, 1e-2f);
    const std::vector<std::string> lines = TakeLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Body CollisionEnter Floor"), 2) << "one per collider";
    EXPECT_GT(std::count(lines.begin(), lines.end(), "Body CollisionStay Floor"), 0);
}

TEST_F(ContactTest, TriggersMeetEachOtherWhenOneMovesWithABody) {
    GameObject& zone = scene->CreateGameObject("Zone");
    zone.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
    GameObject& other = scene->CreateGameObject("Other");
    other.Transform().SetPosition({0.5f, 0.0f, 0.0f});
    other.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
    Listen(zone);
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty()) << "two static triggers: nothing to report";

    GameObject& probe = scene->CreateGameObject("Probe");
    probe.Transform().SetPosition({-0.5f, 0.0f, 0.0f});
    probe.AddComponent<Rigidbody>().SetKinematic(true);
    probe.AddComponent<Engine::SphereCollider>(0.5f).SetTrigger(true);
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Zone TriggerEnter Probe", "Zone TriggerStay Probe"));
}

// Level objects are put back to sleep before every step until something touches them; a ball
// rolling into one still meets it, and the object moves off.
TEST_F(ContactTest, ABodyHeldAsleepBeforeEveryStepStillFeelsTheBall) {
    Floor();
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    Rigidbody& held = *box.GetComponent<Rigidbody>();
    Listen(box);
    GameObject& ball = Ball("Ball", {-3.0f, 0.5f, 0.0f});
    bool touched = false;
    PhysicsTesting::Recorder& boxSide = *box.GetComponent<Recorder>();
    boxSide.onCollisionEnter = [&](const Collision& c) { touched = touched || c.gameObject == &ball; };
    ball.GetComponent<Rigidbody>()->SetVelocity({6.0f, 0.0f, 0.0f});
    for (int i = 0; i < 60; ++i) {
        if (!touched)
            held.Sleep();
        world->Step(PhysicsTesting::Step);
    }
    EXPECT_TRUE(touched);
    EXPECT_GT(box.Transform().Position().x, 0.3f) << "pushed by the ball";
    EXPECT_LT(ball.Transform().Position().x, box.Transform().Position().x);
}

// Resizing a sleeping body rebuilds its shape and Bullet's cached contacts with it; the contact
// with what it rests on must carry on, not end.
TEST_F(ContactTest, RebuildingASleepingBodyKeepsItsContacts) {
    GameObject& floor = Floor();
    Listen(floor);
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 200));
    TakeLog();
    box.GetComponent<BoxCollider>()->SetSize(glm::vec3(1.2f, 1.0f, 1.2f));
    Steps(5);
    const std::vector<std::string> lines = TakeLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Floor CollisionExit Box"), 0)
        << testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Floor CollisionStay Box"), 5);
}

TEST_F(ContactTest, AGrowingStaticTriggerReachesASleepingBody) {
    Floor();
    GameObject& box = Box("Box", {2.0f, 0.5f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    Listen(box);
    Steps(40);
    body.Sleep();
    TakeLog();

    GameObject& blast = scene->CreateGameObject("Blast");
    blast.Transform().SetPosition({0.0f, 0.5f, 0.0f});
    auto& sphere = blast.AddComponent<Engine::SphereCollider>(0.0f);
    sphere.SetTrigger(true);
    std::vector<std::string> lines;
    int reachedAt = -1;
    for (int step = 1; step <= 30 && reachedAt < 0; ++step) {
        sphere.SetRadius(0.1f * static_cast<float>(step));
        world->Step(PhysicsTesting::Step);
        for (const std::string& line : TakeLog())
            if (line == "Box TriggerEnter Blast")
                reachedAt = step;
    }
    // The box's near face is 1.5 m from the centre.
    EXPECT_GE(reachedAt, 14);
    EXPECT_LE(reachedAt, 16);
}

}  // namespace

namespace {

// Which components listen is remembered between steps; a listener added while a contact lasts
// hears it from the next step on.
TEST_F(ContactTest, AListenerAddedDuringAContactHearsItFromTheNextStep) {
    Slab();
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Steps(5);
    Listen(ball);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Ball CollisionStay Slab"));
}

// Listens to beginnings and ends only: it does not declare the lasting-contact interfaces, so the
// world never hands it lasting contacts.
class EdgesOnly : public Engine::ComponentT<EdgesOnly>,
                  public Engine::ICollisionListener,
                  public Engine::ITriggerListener {
public:
    explicit EdgesOnly(std::vector<std::string>* log) : _log(log) {}
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", *c.collider); }
    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }

private:
    void Record(const char* what, Collider& other) {
        _log->push_back(std::string("Edges ") + what + " " + other.GameObject().Name());
    }
    std::vector<std::string>* _log;
};

// Beside a listener that ignores lasting contacts, one that wants them on the same object, one
// added later to it, and the other side all keep hearing every step; the first still hears every
// beginning and end, of contacts and of trigger overlaps, on later objects too.
TEST_F(ContactTest, ListenersIgnoringLastingContactsLeaveOthersTheirStays) {
    GameObject& slab = Slab();
    GameObject& zone = scene->CreateGameObject("Zone");
    zone.Transform().SetPosition({0.0f, 0.5f, 0.0f});
    zone.AddComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 4.0f)).SetTrigger(true);
    GameObject& ball = Ball("Ball", {-1.5f, 0.5f, 0.0f});
    ball.AddComponent<EdgesOnly>(&log);
    Listen(slab);
    ball.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});

    const auto count = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    std::vector<std::string> seen;
    bool added = false;
    for (int i = 0; i < 120; ++i) {
        world->Step(PhysicsTesting::Step);
        const std::vector<std::string> step = TakeLog();
        seen.insert(seen.end(), step.begin(), step.end());
        if (i == 10 && !added) {
            Listen(ball);
            added = true;
        }
        if (i > 1 && i < 12 && ball.Transform().Position().x < 1.5f) {
            EXPECT_EQ(count(step, "Slab CollisionStay Ball"), 1) << "step " << i;
        }
        if (i > 11 && ball.Transform().Position().x < 1.5f) {
            EXPECT_EQ(count(step, "Ball CollisionStay Slab"), 1) << "step " << i;
        }
    }
    EXPECT_EQ(count(seen, "Edges CollisionEnter Slab"), 1);
    EXPECT_EQ(count(seen, "Edges CollisionExit Slab"), 1);
    EXPECT_EQ(count(seen, "Edges TriggerEnter Zone"), 1);
    EXPECT_EQ(count(seen, "Edges TriggerExit Zone"), 1);
    EXPECT_EQ(count(seen, "Ball TriggerExit Zone"), 1) << "the listener added later hears the zone too";

    // A second ball with the same kind of listener: its beginnings and ends still arrive.
    GameObject& second = Ball("Second", {-1.5f, 0.5f, 0.0f});
    second.AddComponent<EdgesOnly>(&log);
    second.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    Steps(120);
    const std::vector<std::string> later = TakeLog();
    EXPECT_EQ(count(later, "Edges CollisionEnter Slab"), 1);
    EXPECT_EQ(count(later, "Edges TriggerEnter Zone"), 1);
    EXPECT_EQ(count(later, "Edges TriggerExit Zone"), 1);
}

// Wants lasting contacts with objects of one layer only.
class StaysFromOneLayer : public PhysicsTesting::Recorder {
public:
    StaysFromOneLayer(std::vector<std::string>* log, int layer) : Recorder(log), _layer(layer) {}
    Engine::LayerMask StayLayers() const override { return Engine::LayerMask::FromLayer(_layer); }

private:
    int _layer;
};

// A box resting on a slab of another layer while a box of its own layer leans on it: the stays it
// hears are the leaning box's only; both contacts still begin, and the slab, which wants every
// layer, hears its stays.
TEST_F(ContactTest, ListenersHearLastingContactsOnlyFromTheLayersTheyAskFor) {
    constexpr int Pieces = 10;
    GameObject& slab = Slab();
    Listen(slab);
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    box.SetLayer(Pieces);
    box.AddComponent<StaysFromOneLayer>(&log, Pieces);
    GameObject& neighbour = Box("Neighbour", {1.0f, 0.5f, 0.0f});
    neighbour.SetLayer(Pieces);
    Steps(40);
    const std::vector<std::string> seen = TakeLog();
    const auto count = [&](const std::string& line) { return std::count(seen.begin(), seen.end(), line); };
    EXPECT_EQ(count("Box CollisionEnter Slab"), 1);
    EXPECT_EQ(count("Box CollisionEnter Neighbour"), 1);
    EXPECT_EQ(count("Box CollisionStay Slab"), 0);
    EXPECT_GT(count("Box CollisionStay Neighbour"), 30);
    EXPECT_GT(count("Slab CollisionStay Box"), 30);
}

}  // namespace

// Two scenes with a world each, stepped in turn: components coming and going, objects destroyed and
// layers changing in one are that world's business. The other keeps hearing its lasting contact
// once a step; the churning one hears the listener it gains from the next step on, and stops
// hearing the one it loses.
TEST_F(ContactTest, AChangeInOneWorldsSceneLeavesAnotherWorldsContactsAlone) {
    Listen(Slab());
    Ball("Ball", {0.0f, 0.5f, 0.0f});

    Engine::Scene otherScene("Other");
    Engine::PhysicsWorld otherWorld(otherScene);
    GameObject& otherSlab = otherScene.CreateGameObject("OtherSlab");
    otherSlab.Transform().SetPosition({0.0f, -0.5f, 0.0f});
    otherSlab.AddComponent<BoxCollider>(glm::vec3(4.0f, 1.0f, 4.0f));
    GameObject& otherBall = otherScene.CreateGameObject("OtherBall");
    otherBall.Transform().SetPosition({0.0f, 0.5f, 0.0f});
    otherBall.AddComponent<Rigidbody>();
    otherBall.AddComponent<Engine::SphereCollider>(0.5f);
    std::vector<std::string> otherLog;

    Steps(3);
    otherWorld.Step(PhysicsTesting::Step);
    TakeLog();
    for (int i = 0; i < 12; ++i) {
        // The other scene churns: a listener comes or goes, a piece is destroyed, a layer changes.
        if (i % 2 == 0)
            otherBall.AddComponent<Recorder>(&otherLog);
        else
            otherScene.Destroy(*otherBall.GetComponent<Recorder>());
        otherScene.Destroy(otherScene.CreateGameObject("Spare"));
        otherSlab.SetLayer(i % 2 == 0 ? 3 : 0);
        otherWorld.Step(PhysicsTesting::Step);
        otherScene.FlushDestroyed();
        world->Step(PhysicsTesting::Step);
        EXPECT_THAT(TakeLog(), ElementsAre("Slab CollisionStay Ball")) << "step " << i;
        if (i % 2 == 0)
            EXPECT_THAT(otherLog, ElementsAre("OtherBall CollisionStay OtherSlab")) << "step " << i;
        else
            EXPECT_THAT(otherLog, IsEmpty()) << "step " << i;
        otherLog.clear();
    }
}
