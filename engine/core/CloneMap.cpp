/*
 * Finds a transform's clone through its game object, because the map keeps no separate list of
 * transforms.
 */
#include "engine/core/CloneMap.h"

#include "engine/core/GameObject.h"

namespace Engine {

Transform* CloneMap::Find(const Transform* original) const {
    if (original == nullptr)
        return nullptr;
    GameObject* clone = Find(&original->GameObject());
    return clone != nullptr ? &clone->Transform() : nullptr;
}

}  // namespace Engine
