#pragma once

#include "engine/physics/Collision.h"

class ObjectCollision;

// A contact that a level object reports to the level runtime: the physics engine's record of it
// (copied, so it outlives the callback for the rest of the step) and the reporting object.
struct CollisionData {
    CollisionData(const Engine::Collision& contact, ObjectCollision* reporter)
        : collision(contact), source(reporter) {}

    Engine::Collision collision;
    ObjectCollision* source;  // the reporting object
};
