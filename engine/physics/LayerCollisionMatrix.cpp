/*
 * Writes a pair into both rows to stay symmetric: Set(2, 5, false) clears bit 5 of row 2 and bit 2
 * of row 5.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace Engine {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b))
        return;
    const auto setBit = [collide](std::uint32_t& row, int bit) {
        if (collide)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    setBit(_rows[static_cast<std::size_t>(a)], b);
    setBit(_rows[static_cast<std::size_t>(b)], a);
}

}  // namespace Engine
