#pragma once

namespace Engine {
class Collider;
}

class ObjectCollision;

// A trigger event that a level object reports to the level runtime (an explosion sphere reaching
// it): the other collider and the reporting object.
struct ColliderData {
    ColliderData(Engine::Collider& other, ObjectCollision* reporter) : collider(&other), source(reporter) {}

    Engine::Collider* collider;  // never null
    ObjectCollision* source;     // the reporting object
};
