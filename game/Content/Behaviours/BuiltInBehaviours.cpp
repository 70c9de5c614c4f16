#include "game/Content/TemplateBehaviour.h"

// Each entry is made in a file of this folder beside the components it adds.
BehaviourEntry MovingPartBehaviour();
BehaviourEntry ObjectCollisionBehaviour();
BehaviourEntry ColorPropagationBehaviour();
BehaviourEntry TouchedColorBehaviour();
BehaviourEntry BounceWallBehaviour();
BehaviourEntry AccelerationZoneBehaviour();
BehaviourEntry BoosterZoneBehaviour();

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
