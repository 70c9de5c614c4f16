#pragma once

#include "game/Level/MovingPartData.h"
#include "game/Walls/WallMeshData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

// One object placed on a platform, under the spawner.
struct ObjectReference {
    // Name of the object template to spawn (`template` in content). Empty, or a name the runtime
    // does not know, means the entry is skipped.
    std::string templateName;
    glm::vec3 position{0.0f};                    // local
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local
    glm::vec3 scale{1.0f};                       // local
    // Handed to the spawned object's moving part, if it has one.
    std::vector<MovingPartData> movingDatas;
    // Handed to the spawned object's wall mesh generator, if it has one.
    std::vector<WallMeshData> meshData;
    // Whether the generated wall mesh is also the object's collision mesh.
    bool meshUseCollider = true;

    bool HasTemplate() const { return !templateName.empty(); }
};
