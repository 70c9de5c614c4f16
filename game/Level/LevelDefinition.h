#pragma once

#include "game/Level/ObjectReference.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One authored platform of a level: where the ball starts, where the camera looks, the play
// volume, the pieces and the outline of the floor. Positions are in the platform's own space.
//
// A mirrored platform (Invert, set by the level catalogue on copies) is the same platform
// reflected in the plane x = 0: the camera pivot and the ball start at negated x, and the spawner
// and the floors take the scale (-1, 1, 1). No authored value changes.
class LevelDefinition {
public:
    std::string name;  // for diagnostics; the content file's name unless it gives one
    glm::vec3 spawnPosition{0.0f};
    glm::vec3 cameraCenter{0.0f};
    glm::vec3 physicAreaSize{1.0f};
    std::vector<ObjectReference> objects;  // touched, scored and removed
    std::vector<ObjectReference> parts;    // walls, obstacles, zones, collectibles
    std::vector<glm::vec3> levelPath;      // closed floor outline in the (x, z) plane, y = 0
    std::int32_t groupId = 0;

    bool Invert() const { return _invert; }
    void SetInvert(bool invert) { _invert = invert; }

    // cameraCenter as the camera pivot takes it: x negated on a mirrored platform.
    glm::vec3 CameraCenterForPlay() const { return Mirrored(cameraCenter); }
    // spawnPosition as the ball takes it: x negated on a mirrored platform.
    glm::vec3 SpawnPositionForPlay() const { return Mirrored(spawnPosition); }
    // The local scale of the spawner and the floors: (-1, 1, 1) on a mirrored platform.
    glm::vec3 MirrorScale() const { return {_invert ? -1.0f : 1.0f, 1.0f, 1.0f}; }
    // x negated on a mirrored platform.
    glm::vec3 Mirrored(const glm::vec3& point) const {
        return {_invert ? -point.x : point.x, point.y, point.z};
    }

private:
    bool _invert = false;
};
