#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Engine {

// Names of the 32 layers. Layer 0 is "Default"; content names the others at start-up.
class LayerRegistry {
public:
    static constexpr int LayerCount = 32;
    static constexpr const char* DefaultLayerName = "Default";

    LayerRegistry();

    // The registry the game uses (main thread only).
    static LayerRegistry& Shared();

    // Names a layer. Refused with a warning (false) for an index outside 0..31, an empty name, or a
    // name another layer already has. Renaming a layer is allowed.
    bool SetLayerName(int layer, std::string name);
    // The layer with this name, or -1.
    int NameToLayer(std::string_view name) const;
    // The layer's name, or "" when unnamed or out of range.
    const std::string& LayerToName(int layer) const;
    // Back to only "Default" = 0.
    void Reset();

private:
    std::array<std::string, LayerCount> _names;
};

}  // namespace Engine
