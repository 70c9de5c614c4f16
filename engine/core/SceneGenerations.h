#pragma once

#include <cstdint>

namespace Engine {

// Counters of one scene's changes, for caches of what its objects hold: a cache keyed on them knows
// it is still right without reading the objects, and what happens in another scene leaves it be.
// Shared, so that a physics world may outlive its scene.
struct SceneGenerations {
    std::uint64_t destroyed = 0;       // some component or object marked destroyed
    std::uint64_t componentLists = 0;  // a component joined or left some object
    std::uint64_t layers = 0;          // some object's layer changed
};

}  // namespace Engine
