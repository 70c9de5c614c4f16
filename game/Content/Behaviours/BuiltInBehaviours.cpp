#include "game/Content/Behaviours/BehaviourEntries.h"

// In build order: a zone is handed the flashes built before it.
void RegisterBuiltInBehaviours(BehaviourRegistry& registry) {
    registry.Register(MovingPartBehaviour());
    registry.Register(ObjectCollisionBehaviour());
    registry.Register(ColorPropagationBehaviour());
    registry.Register(TouchedColorBehaviour());
    registry.Register(BounceWallBehaviour());
    registry.Register(AccelerationZoneBehaviour());
    registry.Register(BoosterZoneBehaviour());
}
