#pragma once

#include "engine/geometry/GridPredicates.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// One closed ring of a polygon: points [start, start + count) of a shared point array, in order.
// Ring 0 is the outline, the others are holes.
struct RingSpan {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
};

// "outline point 3" or "hole 1 point 0": how messages name a point of the shared array.
std::string DescribePoint(std::span<const RingSpan> rings, std::uint32_t index);

// Checks that the rings form a polygon the triangulator can mesh soundly: no two points equal,
// every ring of non-zero area, no ring crossing or touching itself or another (a point lying on
// an edge counts as touching), every hole inside the outline and no hole inside another.
// Returns an empty string when the polygon is sound, else what is wrong with it. Rings must have
// at least 3 points each and coordinates within GridPoint::MaxCoordinate / 2.
std::string FindRingDefect(std::span<const GridPoint> points, std::span<const RingSpan> rings);

}  // namespace Engine
