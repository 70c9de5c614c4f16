/*
 * Gives physics tests a live scene with a world built on it, builders for common bodies, and a
 * component that turns collision and trigger callbacks into lines of text. A test builds its
 * objects, attaches recorders with Listen, advances the world in fixed steps, then compares poses
 * or the collected log. The recorders of a fixture all write to its one log, so the lines also
 * show the order of callbacks across objects.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PhysicsTesting {

// The same amount goes into each world step made here, so runs with equal step counts can be
// compared.
constexpr float Step = 0.02f;

// Records every contact and trigger callback as "<receiver> <Callback> <other>", and lets a test
// act from inside a callback.
class Recorder : public Engine::ComponentT<Recorder>,
                 public Engine::ICollisionStayListener,
                 public Engine::ITriggerStayListener {
public:
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}

    // Both hooks may stay empty; they are tested before the call because calling an empty
    // std::function throws.
    std::function<void(const Engine::Collision&)> onCollisionEnter, onCollisionStay;
    std::function<void(Engine::Collider&)> onTriggerEnter;
    // Overwritten by every callback. Trigger callbacks pass {}, so after one of them this holds a
    // default Collision.
    Engine::Collision lastCollision;

    void OnCollisionEnter(const Engine::Collision& c) override {
        Record("CollisionEnter", *c.collider, c);
        if (onCollisionEnter)
            onCollisionEnter(c);
    }
    void OnCollisionStay(const Engine::Collision& c) override {
        Record("CollisionStay", *c.collider, c);
        if (onCollisionStay)
            onCollisionStay(c);
    }
    void OnCollisionExit(const Engine::Collision& c) override { Record("CollisionExit", *c.collider, c); }
    void OnTriggerEnter(Engine::Collider& other) override {
        Record("TriggerEnter", other, {});
        if (onTriggerEnter)
            onTriggerEnter(other);
    }
    void OnTriggerStay(Engine::Collider& other) override { Record("TriggerStay", other, {}); }
    void OnTriggerExit(Engine::Collider& other) override { Record("TriggerExit", other, {}); }

private:
    // Runs before the hook, so whatever the hook logs comes later and lastCollision is already
    // set. A box landing gives "Box CollisionEnter Floor".
    void Record(const char* what, Engine::Collider& other, const Engine::Collision& c) {
        lastCollision = c;
        _log->push_back(GameObject().Name() + " " + what + " " + other.GameObject().Name());
    }
    // Not owned; must outlive the component.
    std::vector<std::string>* _log;
};

// A live scene with its world, and builders for the usual pieces.
class PhysicsFixture : public testing::Test {
protected:
    // The world takes *scene, so scene must stay declared before world: members are initialised in
    // declaration order.
    explicit PhysicsFixture(Engine::PhysicsWorldSettings settings = {})
        : scene(std::make_unique<Engine::Scene>("Physics")),
          world(std::make_unique<Engine::PhysicsWorld>(*scene, settings)) {}

    // The centre stays at y = -0.5 whatever the size, so the default height of 1 puts the top at y
    // = 0. It gets no Rigidbody.
    Engine::GameObject& Floor(const glm::vec3& size = {40.0f, 1.0f, 40.0f},
                              const std::string& name = "Floor") {
        Engine::GameObject& floor = scene->CreateGameObject(name);
        floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Engine::BoxCollider>(size);
        return floor;
    }

    Engine::GameObject& Box(const std::string& name, const glm::vec3& position, float mass = 1.0f,
                            const glm::vec3& size = glm::vec3(1.0f)) {
        Engine::GameObject& box = scene->CreateGameObject(name);
        box.Transform().SetPosition(position);
        Engine::RigidbodySettings settings;
        settings.mass = mass;
        box.AddComponent<Engine::Rigidbody>(settings);
        box.AddComponent<Engine::BoxCollider>(size);
        return box;
    }

    // Uses the default Rigidbody settings; unlike Box, it offers no choice of mass.
    Engine::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        Engine::GameObject& ball = scene->CreateGameObject(name);
        ball.Transform().SetPosition(position);
        ball.AddComponent<Engine::Rigidbody>();
        ball.AddComponent<Engine::SphereCollider>(radius);
        return ball;
    }

    Recorder& Listen(Engine::GameObject& object) { return object.AddComponent<Recorder>(&log); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world->Step(Step);
    }

    // Steps until the condition holds; false when it never did within `limit` steps.
    bool StepUntil(const std::function<bool()>& condition, int limit) {
        // Steps first and tests after, so a condition that already holds still costs one step, and
        // a limit of 0 returns false without asking.
        for (int i = 0; i < limit; ++i) {
            world->Step(Step);
            if (condition())
                return true;
        }
        return false;
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> taken;
        // The swap empties log but keeps the object itself, so the recorders' pointers stay valid
        // and the next call returns just the later callbacks.
        taken.swap(log);
        return taken;
    }

    // Declared before scene so that it is destroyed after it: recorders living in the scene point
    // here.
    std::vector<std::string> log;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::PhysicsWorld> world;
};

}  // namespace PhysicsTesting
