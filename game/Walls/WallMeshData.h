#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

// One run of a generated wall: a band swept about the piece's vertical axis through its origin.
struct WallMeshData {
    std::int32_t segments = 0;        // segments of the run; 0 or fewer makes nothing
    glm::vec3 position{0.0f};         // start of the centre line, relative to the piece; sets the radius
    float angle = 0.0f;               // degrees swept about the vertical by the whole run
    float startingAngleDelta = 0.0f;  // degrees, extra turn of the start face about the vertical
    float lastAngleDelta = 0.0f;      // degrees, extra turn of the end face about the vertical
    float thickness = 0.0f;           // world units, half on each side of the centre line
    float height = 0.0f;              // world units, upwards from the centre line
    bool drawStart = false;           // close the start with a face
    bool drawEnd = false;             // close the end with a face
};
