#pragma once

#include "engine/core/LayerRegistry.h"

#include <array>
#include <cstdint>

namespace Engine {

// Which pairs of layers collide (and report triggers); every pair does by default. Symmetric.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { _rows.fill(0xFFFFFFFFu); }

    // Out-of-range layers are ignored (Set) or never collide (Get).
    void Set(int a, int b, bool collide);
    bool Get(int a, int b) const {
        return Valid(a) && Valid(b) && (_rows[static_cast<std::size_t>(a)] >> b & 1u) != 0;
    }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < LayerRegistry::LayerCount; }

    std::array<std::uint32_t, LayerRegistry::LayerCount> _rows{};
};

}  // namespace Engine
