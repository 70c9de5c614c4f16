/*
 * Builds masks by looking up each name in a registry and joining the bits of the layers found.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Log.h"

namespace Engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return GetMask(LayerRegistry::Shared(), names);
}

LayerMask LayerMask::GetMask(const LayerRegistry& registry, std::initializer_list<std::string_view> names) {
    // Starts empty, so no known names means an empty mask; layers 0 and 3 give 1 | 8 = 9.
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = registry.NameToLayer(name);
        if (layer < 0)
            Log::WarningFormat("unknown layer \"{0}\" left out of a mask", name);
        else
            mask |= FromLayer(layer);
    }
    return mask;
}

}  // namespace Engine
