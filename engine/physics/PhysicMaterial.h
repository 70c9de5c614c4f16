#pragma once

namespace Engine {

// Surface properties of one collider. Where two colliders touch, each property is the average of
// the two.
struct PhysicMaterial {
    float friction = 0.6f;  // Coulomb coefficient, 0 = ice
    float bounciness =
        0.0f;  // restitution 0..1; impacts slower than the world's bounce threshold never bounce
};

}  // namespace Engine
