#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Rigidbody;
using PhysicsTesting::PhysicsFixture;
using PhysicsTesting::Recorder;
using testing::ElementsAre;

constexpr float ContactOffset = 0.01f;  // the default world's

// Distance from a point to an axis-aligned box centred at the origin.
float DistanceToBox(const glm::vec3& point, const glm::vec3& half) {
    return glm::length(glm::max(glm::abs(point) - half, glm::vec3(0.0f)));
}

// Every case runs twice: the zone met through Bullet's broadphase pairs, and as an area trigger met in
// the pass over the bodies. Both must hear the same.
class TriggerTest : public PhysicsFixture, public testing::WithParamInterface<bool> {
protected:
    GameObject& Zone(const glm::vec3& size, float yawDegrees = 0.0f) {
        GameObject& zone = scene->CreateGameObject("Zone");
        zone.Transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
        auto& collider = zone.AddComponent<BoxCollider>(size);
        collider.SetTrigger(true);
        collider.SetAreaTrigger(GetParam());
        Listen(zone);
        return zone;
    }

    // A body gliding at a constant velocity: no gravity, no drag, no spin.
    static void Glide(GameObject& body, const glm::vec3& velocity) {
        Rigidbody& rigidbody = *body.GetComponent<Rigidbody>();
        rigidbody.SetUseGravity(false);
        rigidbody.SetDrag(0.0f);
        rigidbody.SetAngularDrag(0.0f);
        rigidbody.SetVelocity(velocity);
    }

    // What the zone heard in each step: 'E'nter, 'S'tay, e'X'it or '-'.
    std::string ZoneEvents(int steps, const std::string& other, std::vector<glm::vec3>* poses = nullptr,
                           GameObject* body = nullptr) {
        std::string events;
        for (int i = 0; i < steps; ++i) {
            if (poses != nullptr)
                poses->push_back(body->Transform().Position());
            world->Step(PhysicsTesting::Step);
            char event = '-';
            for (const std::string& line : TakeLog()) {
                if (line == "Zone TriggerEnter " + other)
                    event = 'E';
                else if (line == "Zone TriggerStay " + other)
                    event = 'S';
                else if (line == "Zone TriggerExit " + other)
                    event = 'X';
            }
            events += event;
        }
        return events;
    }

    // The events a zone should hear, from whether each step started with the two overlapping.
    static std::string Expected(const std::vector<glm::vec3>& poses,
                                const std::function<bool(glm::vec3)>& overlaps) {
        std::string events;
        bool before = false;
        for (const glm::vec3& pose : poses) {
            const bool now = overlaps(pose);
            events += now ? (before ? 'S' : 'E') : (before ? 'X' : '-');
            before = now;
        }
        return events;
    }
};

struct CrossingCase {
    const char* name;
    float zoneYaw;  // degrees about y
    bool sphere;    // the body: a ball of radius 0.25, or a unit box
    float bodyYaw;  // degrees about y
    glm::vec3 start;
    glm::vec3 velocity;                       // m/s
    std::function<bool(glm::vec3)> overlaps;  // exact overlap, within the contact offset
    bool enters = true;
};

// A body crossing a 2 m box trigger enters in the step its surface comes within the contact offset,
// stays while it overlaps, and exits in the first step it is clear; exact for boxes and spheres,
// also at the trigger's corners and for turned boxes.
TEST_P(TriggerTest, ABodyCrossingABoxTriggerEntersStaysAndExitsOnTheExactSteps) {
    const float diagonal = std::sqrt(2.0f);
    const std::vector<CrossingCase> cases = {
        {"box along x",
         0.0f,
         false,
         0.0f,
         {-2.987f, 0.2f, 0.3f},
         {2.5f, 0.0f, 0.0f},
         [](glm::vec3 p) {
             return std::abs(p.x) <= 1.5f + ContactOffset && std::abs(p.y) <= 1.5f + ContactOffset &&
                    std::abs(p.z) <= 1.5f + ContactOffset;
         }},
        {"ball past the corner",
         0.0f,
         true,
         0.0f,
         {1.9f, 0.0f, 2.0f},
         {-1.8f, 0.0f, -1.8f},
         [](glm::vec3 p) { return DistanceToBox(p, glm::vec3(1.0f)) <= 0.25f + ContactOffset; }},
        // Its path passes 0.3 m from the corner: its bounding box reaches into the zone, it never does.
        {"ball grazing the corner",
         0.0f,
         true,
         0.0f,
         {0.2f, 0.0f, 2.2243f},
         {2.0f, 0.0f, -2.0f},
         [](glm::vec3 p) { return DistanceToBox(p, glm::vec3(1.0f)) <= 0.25f + ContactOffset; },
         false},
        {"turned box along x",
         0.0f,
         false,
         45.0f,
         {-2.993f, 0.0f, 0.0f},
         {2.5f, 0.0f, 0.0f},
         [diagonal](glm::vec3 p) { return std::abs(p.x) <= 1.0f + ContactOffset + 0.5f * diagonal; }},
        {"box along x through a turned zone",
         45.0f,
         false,
         0.0f,
         {-2.993f, 0.0f, 0.0f},
         {2.5f, 0.0f, 0.0f},
         [diagonal](glm::vec3 p) { return std::abs(p.x) <= diagonal * (1.0f + ContactOffset) + 0.5f; }},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene = std::make_unique<Engine::Scene>(c.name);
        world = std::make_unique<Engine::PhysicsWorld>(*scene);
        Zone(glm::vec3(2.0f), c.zoneYaw);
        GameObject& body = c.sphere ? Ball("Body", c.start, 0.25f) : Box("Body", c.start);
        body.Transform().SetLocalEulerAngles({0.0f, c.bodyYaw, 0.0f});
        Glide(body, c.velocity);
        std::vector<glm::vec3> poses;
        const std::string heard = ZoneEvents(110, "Body", &poses, &body);
        EXPECT_EQ(heard, Expected(poses, c.overlaps));
        EXPECT_EQ(heard.find('E') != std::string::npos, c.enters);
    }
}

TEST_P(TriggerTest, OnlyTheCollidersOfACompoundThatOverlapEnter) {
    Zone(glm::vec3(2.0f));
    GameObject& body = scene->CreateGameObject("Body");
    body.Transform().SetPosition({1.5f, 0.0f, 0.0f});
    body.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = scene->CreateGameObject(x < 0 ? "Near" : "Far", &body.Transform());
        part.Transform().SetLocalPosition({x, 0.0f, 0.0f});
        part.AddComponent<BoxCollider>(glm::vec3(0.5f));
    }
    Glide(body, glm::vec3(0.0f));
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Zone TriggerEnter Near"));
}

// Disabled from a callback in the middle of the step, the body leaves: the zone hears one exit in
// the next step, the body nothing more.
TEST_P(TriggerTest, ABodyDisabledMidStepProducesItsExit) {
    Zone(glm::vec3(4.0f));
    GameObject& body = Box("Body", {0.0f, 0.0f, 0.0f});
    Glide(body, glm::vec3(0.0f));
    Recorder& bodySide = Listen(body);
    bodySide.onTriggerEnter = [&body](Engine::Collider&) { body.SetActive(false); };
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Zone TriggerEnter Body", "Body TriggerEnter Zone"));
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Zone TriggerExit Body"));
}

// Asleep in a zone that does not move, a body keeps its overlap untested; when the zone moves
// away, it is tested again and exits.
TEST_P(TriggerTest, ASleepingBodyStaysUntilTheZoneMovesAway) {
    Floor();
    GameObject& zone = Zone(glm::vec3(4.0f));
    GameObject& body = Box("Body", {0.0f, 0.5f, 0.0f});
    Rigidbody& rigidbody = *body.GetComponent<Rigidbody>();
    ASSERT_TRUE(StepUntil([&] { return rigidbody.IsSleeping(); }, 200));
    TakeLog();
    EXPECT_EQ(ZoneEvents(10, "Body"), "SSSSSSSSSS");
    zone.Transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(ZoneEvents(3, "Body"), "X--");
    EXPECT_TRUE(rigidbody.IsSleeping());
}

// A zone meets moving bodies and the triggers they carry, on layers that collide with its own;
// static pieces never, and a layer rule changed at run time takes effect at the next step.
TEST_P(TriggerTest, AZoneMeetsWhatThePairRulesAllow) {
    constexpr int Ghost = 9;
    GameObject& zone = Zone(glm::vec3(6.0f));
    zone.SetLayer(8);
    world->SetLayerCollision(8, Ghost, false);
    GameObject& wall = scene->CreateGameObject("Wall");
    wall.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Glide(Box("Body", {-1.5f, 0.0f, 0.0f}), glm::vec3(0.0f));
    GameObject& ghost = Box("Ghost", {1.5f, 0.0f, 0.0f});
    ghost.SetLayer(Ghost);
    Glide(ghost, glm::vec3(0.0f));
    GameObject& carrier = Box("Carrier", {0.0f, 0.0f, 1.5f});
    Glide(carrier, glm::vec3(0.0f));
    GameObject& sensor = scene->CreateGameObject("Sensor", &carrier.Transform());
    sensor.AddComponent<Engine::SphereCollider>(0.3f).SetTrigger(true);
    GameObject& lift = scene->CreateGameObject("Lift");
    lift.Transform().SetPosition({0.0f, 0.0f, -1.5f});
    Engine::RigidbodySettings kinematic;
    kinematic.isKinematic = true;
    lift.AddComponent<Rigidbody>(kinematic);
    lift.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Steps(1);
    std::vector<std::string> heard;
    for (const std::string& line : TakeLog())
        if (line.rfind("Zone ", 0) == 0)
            heard.push_back(line);
    std::sort(heard.begin(), heard.end());
    EXPECT_THAT(heard, ElementsAre("Zone TriggerEnter Body", "Zone TriggerEnter Carrier",
                                   "Zone TriggerEnter Lift", "Zone TriggerEnter Sensor"));
    world->SetLayerCollision(8, Ghost, true);
    Steps(1);
    heard.clear();
    for (const std::string& line : TakeLog())
        if (line.find("Ghost") != std::string::npos)
            heard.push_back(line);
    EXPECT_THAT(heard, ElementsAre("Zone TriggerEnter Ghost"));
}

INSTANTIATE_TEST_SUITE_P(Zones, TriggerTest, testing::Bool(), [](const testing::TestParamInfo<bool>& entry) {
    return entry.param ? "Area" : "Pairs";
});

}  // namespace
