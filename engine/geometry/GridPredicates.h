#pragma once

#include <cstdint>

namespace Engine {

// Exact geometric predicates on integer grid points.
//
// The triangulator snaps its projected points to an integer grid of at most
// GridPoint::MaxCoordinate in magnitude, so orientation fits in 64 bits and the in-circle
// determinant in 128 bits with no rounding at all. Every decision (convexity, crossing, inside a
// circle) is then exact and mutually consistent, which is what keeps the flip loops from cycling;
// the only approximation left is the snapping itself, documented where it happens.
struct GridPoint {
    // Coordinates of up to 2^29 keep InCircle below 2^124, inside a signed 128-bit integer.
    static constexpr std::int64_t MaxCoordinate = std::int64_t{1} << 29;

    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const GridPoint&) const = default;
};

// Twice the signed area of (a, b, c): positive when counter-clockwise, zero when collinear.
inline std::int64_t Orient2D(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline int Sign(std::int64_t value) {
    return (value > 0) - (value < 0);
}

// Positive when d lies strictly inside the circle through the counter-clockwise triangle
// (a, b, c), zero when the four points are cocircular, negative outside.
inline int InCircle(const GridPoint& a, const GridPoint& b, const GridPoint& c, const GridPoint& d) {
    __extension__ typedef __int128 Wide;
    const Wide adx = a.x - d.x, ady = a.y - d.y;
    const Wide bdx = b.x - d.x, bdy = b.y - d.y;
    const Wide cdx = c.x - d.x, cdy = c.y - d.y;
    const Wide aLift = adx * adx + ady * ady;
    const Wide bLift = bdx * bdx + bdy * bdy;
    const Wide cLift = cdx * cdx + cdy * cdy;
    const Wide det =
        aLift * (bdx * cdy - bdy * cdx) + bLift * (cdx * ady - cdy * adx) + cLift * (adx * bdy - ady * bdx);
    return (det > 0) - (det < 0);
}

// True when p, already known to be collinear with segment (a, b), lies on it (ends included).
inline bool WithinSegment(const GridPoint& a, const GridPoint& b, const GridPoint& p) {
    const bool inX = (a.x <= p.x && p.x <= b.x) || (b.x <= p.x && p.x <= a.x);
    const bool inY = (a.y <= p.y && p.y <= b.y) || (b.y <= p.y && p.y <= a.y);
    return inX && inY;
}

// True when the open segments (a, b) and (c, d) cross at a single point inside both.
inline bool SegmentsCrossProperly(const GridPoint& a, const GridPoint& b, const GridPoint& c,
                                  const GridPoint& d) {
    const int o1 = Sign(Orient2D(a, b, c));
    const int o2 = Sign(Orient2D(a, b, d));
    const int o3 = Sign(Orient2D(c, d, a));
    const int o4 = Sign(Orient2D(c, d, b));
    return o1 * o2 < 0 && o3 * o4 < 0;
}

}  // namespace Engine
