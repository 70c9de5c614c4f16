/*
 * Looks for the first defect in a set of rings on the integer grid and returns it as a readable
 * message, or an empty string when there is none. FindRingDefect runs the checks in a fixed order:
 * equal points, zero area, crossings and touches, then nesting. The order matters, since each
 * stage leans on what the earlier ones have ruled out. Ring 0 is taken as the outline and later
 * rings as holes, and each ring must have at least two points before its collinearity can be
 * tested. No state is kept between calls.
 */
#include "engine/geometry/RingValidation.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace Engine {
namespace {

// One ring edge with its bounding box, so that the sweep in FindIntersection can reject most
// distant pairs by comparing ranges, without any orientation test.
struct Edge {
    std::uint32_t from = 0;  // point index
    std::uint32_t to = 0;
    std::uint32_t ring = 0;
    std::uint32_t indexInRing = 0;
    std::int64_t minX = 0;
    std::int64_t maxX = 0;
    std::int64_t minY = 0;
    std::int64_t maxY = 0;
};

// Holes are numbered from 0, one behind their ring index: ring 3 is "hole 2".
std::string RingName(std::uint32_t ring) {
    return ring == 0 ? "outline" : fmt::format("hole {0}", ring - 1);
}

std::string FindDuplicate(std::span<const GridPoint> points, std::span<const RingSpan> rings) {
    std::vector<std::uint32_t> order(points.size());
    std::iota(order.begin(), order.end(), 0u);
    // Sorting by x, then y brings equal points next to each other, so one pass over neighbours
    // finds them. The index as last key makes the message repeatable and names the lower index
    // first.
    std::sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) {
        const GridPoint& a = points[l];
        const GridPoint& b = points[r];
        return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : l < r);
    });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (points[order[i - 1]] == points[order[i]]) {
            return fmt::format("{0} and {1} coincide in the polygon's plane",
                               DescribePoint(rings, order[i - 1]), DescribePoint(rings, order[i]));
        }
    }
    return {};
}

// Tests each further point against the line through the first two, which only works because those
// two differ: with a equal to b, Orient2D would be zero for every point.
bool IsCollinear(std::span<const GridPoint> points, const RingSpan& ring) {
    const GridPoint& a = points[ring.start];
    const GridPoint& b = points[ring.start + 1];  // distinct from a: duplicates are refused first
    for (std::uint32_t i = 2; i < ring.count; ++i) {
        if (Orient2D(a, b, points[ring.start + i]) != 0) {
            return false;
        }
    }
    return true;
}

// A ring of zero area whose points are not all on a line winds both ways round, so it crosses or
// touches itself: `crossing` names the first such ring for FindIntersection to explain.
std::string FindZeroArea(std::span<const GridPoint> points, std::span<const RingSpan> rings,
                         std::int64_t& crossing) {
    // At GridPoint::MaxCoordinate one term can reach 2^59, so sixteen such terms would already
    // pass the signed 64-bit range.
    __extension__ typedef __int128 Wide;
    for (std::uint32_t r = 0; r < rings.size(); ++r) {
        Wide twiceArea = 0;
        const RingSpan ring = rings[r];
        for (std::uint32_t i = 0; i < ring.count; ++i) {
            const GridPoint& a = points[ring.start + i];
            const GridPoint& b = points[ring.start + (i + 1) % ring.count];
            // Shoelace sum: the square (0,0), (2,0), (2,2), (0,2) gives 0 + 4 + 4 + 0 = 8, twice
            // its area. Only zero matters here, so either winding passes.
            twiceArea += Wide{a.x} * b.y - Wide{b.x} * a.y;
        }
        if (twiceArea != 0) {
            continue;
        }
        if (IsCollinear(points, ring)) {
            return fmt::format("{0} has zero area (its points are collinear)", RingName(r));
        }
        // The caller passes -1 for "none yet". The scan goes on after a hit because a later ring
        // may be collinear, which is reported at once.
        if (crossing < 0) {
            crossing = r;
        }
    }
    return {};
}

// The modulo joins the last edge to the first: in a ring of 4, edge 3 is followed by edge 0. Both
// orders are tried because the sweep does not hand over edges in ring order.
bool AreAdjacent(const Edge& e, const Edge& f, std::span<const RingSpan> rings) {
    if (e.ring != f.ring) {
        return false;
    }
    const std::uint32_t count = rings[e.ring].count;
    return (e.indexInRing + 1) % count == f.indexInRing || (f.indexInRing + 1) % count == e.indexInRing;
}

// Two consecutive edges meet only at their shared point unless the second turns straight back
// along the first.
std::string CheckAdjacent(const Edge& e, const Edge& f, std::span<const GridPoint> points,
                          std::span<const RingSpan> rings) {
    const Edge& first = e.to == f.from ? e : f;
    const Edge& second = e.to == f.from ? f : e;
    const GridPoint& s = points[first.to];
    const GridPoint& x = points[first.from];
    const GridPoint& y = points[second.to];
    // Dot product of the two directions leaving the shared point s. With s = (0,0) and x = (4,0),
    // y = (2,0) gives 8, a fold back, while y = (-2,0) gives -8, a straight run that is allowed.
    const bool sameDirection = (x.x - s.x) * (y.x - s.x) + (x.y - s.y) * (y.y - s.y) > 0;
    if (Orient2D(s, x, y) == 0 && sameDirection) {
        return fmt::format("{0} folds back on itself at {1}", RingName(e.ring),
                           DescribePoint(rings, first.to));
    }
    return {};
}

// Index of an end point of one edge lying on the other edge, or -1.
std::int64_t TouchingPoint(const Edge& e, const Edge& f, std::span<const GridPoint> points) {
    const GridPoint& a = points[e.from];
    const GridPoint& b = points[e.to];
    const GridPoint& c = points[f.from];
    const GridPoint& d = points[f.to];
    // WithinSegment only compares coordinate ranges, so collinearity has to be established first.
    // Collinear edges that overlap are caught too, since an end of one then lies on the other.
    if (Orient2D(a, b, c) == 0 && WithinSegment(a, b, c)) {
        return f.from;
    }
    if (Orient2D(a, b, d) == 0 && WithinSegment(a, b, d)) {
        return f.to;
    }
    if (Orient2D(c, d, a) == 0 && WithinSegment(c, d, a)) {
        return e.from;
    }
    if (Orient2D(c, d, b) == 0 && WithinSegment(c, d, b)) {
        return e.to;
    }
    return -1;
}

std::string CheckSeparate(const Edge& e, const Edge& f, std::span<const GridPoint> points,
                          std::span<const RingSpan> rings) {
    const bool crossing = SegmentsCrossProperly(points[e.from], points[e.to], points[f.from], points[f.to]);
    const std::int64_t touching = crossing ? -1 : TouchingPoint(e, f, points);
    if (!crossing && touching < 0) {
        return {};
    }
    // Ordering by ring, then index keeps the wording independent of the order in which the sweep
    // met the two edges. Across rings, high is therefore a hole.
    const Edge& low = e.ring < f.ring || (e.ring == f.ring && e.indexInRing < f.indexInRing) ? e : f;
    const Edge& high = &low == &e ? f : e;
    if (e.ring == f.ring) {
        if (crossing) {
            return fmt::format("{0} intersects itself (its edges {1} and {2} cross)", RingName(e.ring),
                               low.indexInRing, high.indexInRing);
        }
        // The touching point is an end of one edge, so the edge it lies on is the other one.
        const Edge& other = touching == e.from || touching == e.to ? f : e;
        return fmt::format("{0} touches itself ({1} lies on its edge {2})", RingName(e.ring),
                           DescribePoint(rings, static_cast<std::uint32_t>(touching)), other.indexInRing);
    }
    const std::string highName = RingName(high.ring);
    const std::string lowName = low.ring == 0 ? "the outline" : RingName(low.ring);
    if (crossing) {
        return fmt::format("{0} crosses {1}", highName, lowName);
    }
    return fmt::format("{0} touches {1} ({2} lies on an edge of the other)", highName, lowName,
                       DescribePoint(rings, static_cast<std::uint32_t>(touching)));
}

std::string FindIntersection(std::span<const GridPoint> points, std::span<const RingSpan> rings) {
    std::vector<Edge> edges;
    edges.reserve(points.size());
    for (std::uint32_t r = 0; r < rings.size(); ++r) {
        const RingSpan ring = rings[r];
        for (std::uint32_t i = 0; i < ring.count; ++i) {
            Edge edge;
            edge.from = ring.start + i;
            edge.to = ring.start + (i + 1) % ring.count;
            edge.ring = r;
            edge.indexInRing = i;
            const GridPoint& a = points[edge.from];
            const GridPoint& b = points[edge.to];
            edge.minX = std::min(a.x, b.x);
            edge.maxX = std::max(a.x, b.x);
            edge.minY = std::min(a.y, b.y);
            edge.maxY = std::max(a.y, b.y);
            edges.push_back(edge);
        }
    }
    // Sweep along x: only edges whose x ranges overlap can meet.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) {
        return l.minX != r.minX ? l.minX < r.minX
                                : (l.ring != r.ring ? l.ring < r.ring : l.indexInRing < r.indexInRing);
    });
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        // Edges are sorted by minX, so the first one starting beyond e.maxX ends the search for e.
        // Equality stays in, as edges may touch at that very x.
        for (std::size_t j = i + 1; j < edges.size() && edges[j].minX <= e.maxX; ++j) {
            const Edge& f = edges[j];
            if (f.maxY < e.minY || f.minY > e.maxY) {
                continue;
            }
            // Neighbouring edges share a point, which CheckSeparate would report as a touch.
            std::string defect = AreAdjacent(e, f, rings) ? CheckAdjacent(e, f, points, rings)
                                                          : CheckSeparate(e, f, points, rings);
            if (!defect.empty()) {
                return defect;
            }
        }
    }
    return {};
}

// Crossing count of a ray towards +x; exact, and p is known not to lie on the ring.
bool InsideRing(const GridPoint& p, std::span<const GridPoint> points, const RingSpan& ring) {
    bool inside = false;
    for (std::uint32_t i = 0; i < ring.count; ++i) {
        const GridPoint& a = points[ring.start + i];
        const GridPoint& b = points[ring.start + (i + 1) % ring.count];
        // A vertex level with p counts as below it, so a ray through a vertex is not counted twice
        // and horizontal edges are skipped.
        if ((a.y > p.y) != (b.y > p.y)) {
            const std::int64_t side = Orient2D(a, b, p);
            // True when the edge crosses the ray to the right of p. For a = (4,0), b = (4,4), p =
            // (1,1) the edge rises and side is 12, so it counts.
            if (b.y > a.y ? side > 0 : side < 0) {
                inside = !inside;
            }
        }
    }
    return inside;
}

std::string FindBadNesting(std::span<const GridPoint> points, std::span<const RingSpan> rings) {
    // With no ring meeting another, one point tells on which side of a ring a whole ring lies.
    for (std::uint32_t h = 1; h < rings.size(); ++h) {
        if (!InsideRing(points[rings[h].start], points, rings[0])) {
            return fmt::format("{0} lies outside the outline", RingName(h));
        }
    }
    // Both orders of a pair are tested, since only the inner hole's point lies inside the other
    // ring.
    for (std::uint32_t h = 1; h < rings.size(); ++h) {
        for (std::uint32_t k = 1; k < rings.size(); ++k) {
            if (h != k && InsideRing(points[rings[h].start], points, rings[k])) {
                return fmt::format("{0} lies inside {1}", RingName(h), RingName(k));
            }
        }
    }
    return {};
}

}  // namespace

std::string DescribePoint(std::span<const RingSpan> rings, std::uint32_t index) {
    for (std::uint32_t r = 0; r < rings.size(); ++r) {
        // Testing the lower bound first keeps the unsigned subtraction from wrapping. With rings
        // of 4 and 3 points, index 5 becomes "hole 0 point 1".
        if (index >= rings[r].start && index - rings[r].start < rings[r].count) {
            return fmt::format("{0} point {1}", RingName(r), index - rings[r].start);
        }
    }
    return fmt::format("point {0}", index);
}

std::string FindRingDefect(std::span<const GridPoint> points, std::span<const RingSpan> rings) {
    if (rings.empty()) {
        return "the polygon has no outline";
    }
    std::string defect = FindDuplicate(points, rings);
    std::int64_t crossing = -1;
    if (defect.empty()) {
        defect = FindZeroArea(points, rings, crossing);
    }
    if (defect.empty()) {
        defect = FindIntersection(points, rings);
    }
    // Reached when a ring's area cancels but no pair of edges was reported; the ring is still
    // refused, with a general message.
    if (defect.empty() && crossing >= 0) {
        defect = fmt::format("{0} intersects itself", RingName(static_cast<std::uint32_t>(crossing)));
    }
    if (defect.empty()) {
        defect = FindBadNesting(points, rings);
    }
    return defect;
}

}  // namespace Engine
