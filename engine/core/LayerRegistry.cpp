/*
 * Keeps layer names in a fixed array indexed by layer and finds a layer by searching it in order.
 * SetLayerName refuses a name held by another layer, so NameToLayer has at most one match. Shared
 * holds one registry per thread, so names set on one thread are not seen on another.
 */
#include "engine/core/LayerRegistry.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {
// Lives as long as the program, so LayerToName can return a reference to it.
const std::string kNoName;
}

LayerRegistry::LayerRegistry() {
    Reset();
}

LayerRegistry& LayerRegistry::Shared() {
    // Per thread: every thread that builds scenes names its layers as it builds them.
    thread_local LayerRegistry registry;
    return registry;
}

bool LayerRegistry::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::WarningFormat("layer index {0} is out of range 0..31 (name \"{1}\")", layer, name);
        return false;
    }
    if (name.empty()) {
        Log::WarningFormat("layer {0} cannot have an empty name", layer);
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted.
    if (existing >= 0 && existing != layer) {
        Log::WarningFormat("layer name \"{0}\" is already layer {1}", name, existing);
        return false;
    }
    _names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerRegistry::NameToLayer(std::string_view name) const {
    // Unnamed slots are empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (_names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& LayerRegistry::LayerToName(int layer) const {
    if (layer < 0 || layer >= LayerCount)
        return kNoName;
    return _names[static_cast<std::size_t>(layer)];
}

void LayerRegistry::Reset() {
    for (auto& name : _names)
        name.clear();
    _names[0] = DefaultLayerName;
}

}  // namespace Engine
