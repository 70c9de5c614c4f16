/*
 * Waits for the contact to end before scaling, so the factor acts on the velocity the body leaves
 * with.
 */
#include "game/Objects/BounceWall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Level/PhysicConfig.h"

void BounceWall::OnCollisionExit(const Engine::Collision& collision) {
    const bool isPlayer = collision.gameObject != nullptr && collision.gameObject->CompareTag("Player");
    const float x = isPlayer ? playerForce : objectForce;
    if ((1.0f < x && x < 1.001f) || (0.999f < x && x < 1.0f))
        return;
    Engine::Rigidbody* body = collision.rigidbody;
    if (body == nullptr)
        return;
    // Scaling the whole vector keeps its direction: with a factor of 1.5, (4, 2, 0) becomes (6, 3,
    // 0).
    body->SetVelocity(body->Velocity() * x);
    if (x > 1.0f)
        _physicConfig->LimitVelocity(*body);
}
