#pragma once

#include "game/Content/TemplateBehaviour.h"

// The built-in behaviours, each made in a file of this folder beside the components it adds.
BehaviourEntry MovingPartBehaviour();
BehaviourEntry ObjectCollisionBehaviour();
BehaviourEntry ColorPropagationBehaviour();
BehaviourEntry TouchedColorBehaviour();
BehaviourEntry BounceWallBehaviour();
BehaviourEntry AccelerationZoneBehaviour();
BehaviourEntry BoosterZoneBehaviour();
