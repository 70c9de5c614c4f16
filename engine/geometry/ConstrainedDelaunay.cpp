/*
 * Triangulates a polygon with holes on an integer grid. Points go one by one into a triangulation
 * of a large bounding square, ring edges are then forced in by flips, and the triangles between
 * the outline and the holes are kept. Triangles live in one array, name each other by index
 * (negative for no neighbour) and list their corners counter-clockwise, which the orientation and
 * circle tests rely on. Splits and flips must keep the links on both sides of an edge in step. The
 * stages share the member arrays, so they must run in Triangulate's order.
 */
#include "engine/geometry/ConstrainedDelaunay.h"

#include <fmt/format.h>

#include <limits>

namespace Engine {
namespace {

// Next and Prev step cyclically through the corners. Side i is the edge opposite corner i and runs
// from corner Next(i) to corner Prev(i), so side 0 joins corners 1 and 2.
constexpr int Next(int i) {
    return i == 2 ? 0 : i + 1;
}
constexpr int Prev(int i) {
    return i == 0 ? 2 : i - 1;
}

}  // namespace

// Returns an empty string on success and an error text otherwise, leaving `triangles` empty on
// every failure. The winding of the rings does not matter: a constraint has no direction, and the
// interior is found by counting ring crossings from the outside.
std::string ConstrainedDelaunay::Triangulate(std::span<const GridPoint> points,
                                             std::span<const RingSpan> rings,
                                             std::vector<std::uint32_t>& triangles) {
    triangles.clear();
    // The division by 8 leaves room in 32-bit indices for the four extra corners and about two
    // triangles per point, and keeps the squared flip budget below within 64 bits.
    constexpr std::size_t maxPoints = std::numeric_limits<std::int32_t>::max() / 8;
    if (points.size() < 3 || points.size() > maxPoints || rings.empty()) {
        return "the triangulator needs between 3 and 2^28 points and an outline";
    }
    for (const GridPoint& p : points) {
        if (p.x < -MaxInputCoordinate || p.x > MaxInputCoordinate || p.y < -MaxInputCoordinate ||
            p.y > MaxInputCoordinate) {
            return "a grid coordinate is out of range";
        }
    }
    std::size_t ringPoints = 0;
    for (const RingSpan& ring : rings) {
        // Testing the start first keeps the unsigned subtraction from wrapping. With 10 points, a
        // ring of 3 starting at 8 is refused because only 2 points are left.
        if (ring.count < 3 || ring.start > points.size() || ring.count > points.size() - ring.start) {
            return "a ring lies outside the point array";
        }
        ringPoints += ring.count;
    }
    // The triangle count expected at the end is derived from the size of the whole point array, so
    // a point that belongs to no ring would make it wrong.
    if (ringPoints != points.size()) {
        return "the rings do not cover the point array";
    }

    const auto n = static_cast<std::int32_t>(points.size());
    _points.assign(points.begin(), points.end());
    constexpr std::int64_t m = GridPoint::MaxCoordinate;
    // The square's corners go after the input points, so input indices stay unchanged and an index
    // of n or more means a corner. ClassifyInterior and the output loop depend on this order.
    _points.push_back({-m, -m});
    _points.push_back({m, -m});
    _points.push_back({m, m});
    _points.push_back({-m, m});

    _triangles.clear();
    // Two triangles at the start and two more per inserted point make 2n + 2, which fits in the 2n
    // + 8 reserved here. Flips reuse existing triangles.
    _triangles.reserve(2 * _points.size());
    _vertexTriangle.assign(_points.size(), -1);
    _stack.clear();
    const std::int32_t first = NewTriangle();
    const std::int32_t second = NewTriangle();
    SetTriangle(first, n, n + 1, n + 2);
    SetTriangle(second, n, n + 2, n + 3);
    // The halves share the diagonal from n to n + 2. It lies opposite the second corner of one
    // triangle and the third corner of the other, hence sides 1 and 2.
    Link(first, 1, second, false);
    Link(second, 2, first, false);
    _lastTriangle = first;
    // Lawson's flips need O(n^2) in the worst case; far beyond that something is broken.
    const std::int64_t size = static_cast<std::int64_t>(_points.size()) + 8;
    // Legalize and RestoreDelaunay draw on this one budget. Four input points give a size of 16
    // and so 16 * 256 + 1024 = 5120 flips.
    _flipBudget = 16 * size * size + 1024;

    // All points go in before any ring edge is marked, so no constrained edge blocks a flip during
    // insertion.
    for (std::int32_t v = 0; v < n; ++v) {
        if (!InsertPoint(v)) {
            return fmt::format("could not insert point {0} into the triangulation", v);
        }
    }
    for (const RingSpan& ring : rings) {
        for (std::uint32_t i = 0; i < ring.count; ++i) {
            const auto a = static_cast<std::int32_t>(ring.start + i);
            // The remainder closes the ring: in a ring of 4, the last edge runs from its point 3
            // back to its point 0.
            const auto b = static_cast<std::int32_t>(ring.start + (i + 1) % ring.count);
            std::string error = InsertConstraint(a, b);
            if (!error.empty()) {
                return error;
            }
        }
    }
    if (!ClassifyInterior()) {
        return "could not tell the inside of the polygon from the outside";
    }
    // Must follow ClassifyInterior, whose depths tell it which edges it may flip.
    if (!RestoreDelaunay()) {
        return "the Delaunay flips did not settle";
    }

    // A polygon of n points and h holes always has n + 2h - 2 triangles.
    const std::size_t expected = points.size() + 2 * (rings.size() - 1) - 2;
    // A square with one square hole gives 8 + 2 - 2 = 8 triangles, so 24 indices.
    triangles.reserve(3 * expected);
    for (std::size_t t = 0; t < _triangles.size(); ++t) {
        if (_depth[t] != 1) {
            continue;
        }
        for (const std::int32_t v : _triangles[t].v) {
            if (v < 0 || v >= n) {
                triangles.clear();
                return "a kept triangle uses a corner of the bounding square";
            }
            triangles.push_back(static_cast<std::uint32_t>(v));
        }
    }
    if (triangles.size() != 3 * expected) {
        const std::size_t got = triangles.size() / 3;
        triangles.clear();
        return fmt::format("the triangulation has {0} triangles instead of {1}", got, expected);
    }
    return {};
}

std::int32_t ConstrainedDelaunay::NewTriangle() {
    _triangles.emplace_back();
    return static_cast<std::int32_t>(_triangles.size() - 1);
}

// Overwrites the corners only; the links and constraint flags of the slot stay old until Link is
// called for each side. It also repoints the corners' entries in _vertexTriangle. Splits and flips
// set every triangle they touch, so each entry keeps naming a triangle that contains its vertex,
// which is where the walks around a vertex start.
void ConstrainedDelaunay::SetTriangle(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c) {
    Triangle& tri = _triangles[static_cast<std::size_t>(t)];
    tri.v[0] = a;
    tri.v[1] = b;
    tri.v[2] = c;
    _vertexTriangle[static_cast<std::size_t>(a)] = t;
    _vertexTriangle[static_cast<std::size_t>(b)] = t;
    _vertexTriangle[static_cast<std::size_t>(c)] = t;
}

// Writes one direction only. The caller must also update the neighbour, by a second Link or by
// ReplaceNeighbour, or a walk crossing the edge cannot find the triangle it came from.
void ConstrainedDelaunay::Link(std::int32_t t, int side, std::int32_t neighbour, bool constrained) {
    Triangle& tri = _triangles[static_cast<std::size_t>(t)];
    tri.n[side] = neighbour;
    tri.constrained[side] = constrained;
}

// Repairs the back link of an outer neighbour when the edge it shares passes to another triangle.
// A negative t is an edge on the hull, with nothing to repair. The neighbour's constraint flag
// stays, because the edge itself is the same.
void ConstrainedDelaunay::ReplaceNeighbour(std::int32_t t, std::int32_t from, std::int32_t to) {
    if (t < 0) {
        return;
    }
    for (std::int32_t& neighbour : _triangles[static_cast<std::size_t>(t)].n) {
        if (neighbour == from) {
            neighbour = to;
            return;
        }
    }
}

int ConstrainedDelaunay::LocalIndex(const Triangle& tri, std::int32_t vertex) {
    for (int i = 0; i < 3; ++i) {
        if (tri.v[i] == vertex) {
            return i;
        }
    }
    return -1;
}

// Splits the triangle or edge that holds the point, then flips until the triangulation is Delaunay
// again. It fails when the point coincides with an existing vertex, lies on the outer boundary, or
// uses up the flip budget.
bool ConstrainedDelaunay::InsertPoint(std::int32_t vertex) {
    const GridPoint& p = P(vertex);
    const std::int32_t t = Locate(p);
    if (t < 0) {
        return false;
    }
    const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
    int zeros = 0;
    int onSide = -1;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t side = Orient2D(P(tri.v[Next(i)]), P(tri.v[Prev(i)]), p);
        if (side < 0) {
            return false;
        }
        // Zero puts the point on the line through this side. Inside a triangle, one zero means it
        // lies on that edge, and two mean it sits on the corner where the edges meet.
        if (side == 0) {
            ++zeros;
            onSide = i;
        }
    }
    if (zeros == 0) {
        SplitTriangle(t, vertex);
    } else if (zeros == 1) {
        if (!SplitEdge(t, onSide, vertex)) {
            return false;
        }
    } else {
        return false;  // the point coincides with a vertex
    }
    return Legalize(vertex);
}

// Starts at the triangle of the last split, so points close to their predecessor are found in few
// steps, and crosses a side whenever the point is strictly beyond it. A point on an edge or corner
// counts as inside; InsertPoint sorts out those cases.
std::int32_t ConstrainedDelaunay::Locate(const GridPoint& p) const {
    // A visibility walk ends on a Delaunay triangulation; the bound and the scan are a safety net.
    std::int32_t t = _lastTriangle;
    const std::size_t maxSteps = _triangles.size() + 8;
    for (std::size_t step = 0; step < maxSteps && t >= 0; ++step) {
        const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
        std::int32_t next = t;
        for (int k = 0; k < 3; ++k) {
            // The side tested first rotates with each step, so the walk does not always prefer the
            // same one when two sides qualify. At step 4 the order is 1, 2, 0.
            const int i = static_cast<int>((step + static_cast<std::size_t>(k)) % 3);
            if (Orient2D(P(tri.v[Next(i)]), P(tri.v[Prev(i)]), p) < 0) {
                next = tri.n[i];
                break;
            }
        }
        if (next == t) {
            return t;
        }
        t = next;
    }
    for (std::size_t s = 0; s < _triangles.size(); ++s) {
        const Triangle& tri = _triangles[s];
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
            inside = Orient2D(P(tri.v[Next(i)]), P(tri.v[Prev(i)]), p) >= 0;
        }
        if (inside) {
            return static_cast<std::int32_t>(s);
        }
    }
    return -1;
}

// Slot t is reused for the triangle on edge (a, b), so the old triangle is copied before
// SetTriangle and Link overwrite it.
void ConstrainedDelaunay::SplitTriangle(std::int32_t t, std::int32_t vertex) {
    const Triangle old = _triangles[static_cast<std::size_t>(t)];
    const std::int32_t a = old.v[0], b = old.v[1], c = old.v[2];
    const std::int32_t t0 = t;
    const std::int32_t t1 = NewTriangle();
    const std::int32_t t2 = NewTriangle();
    SetTriangle(t0, a, b, vertex);
    SetTriangle(t1, b, c, vertex);
    SetTriangle(t2, c, a, vertex);
    Link(t0, 0, t1, false);
    Link(t0, 1, t2, false);
    Link(t0, 2, old.n[2], old.constrained[2]);
    Link(t1, 0, t2, false);
    Link(t1, 1, t0, false);
    Link(t1, 2, old.n[0], old.constrained[0]);
    Link(t2, 0, t0, false);
    Link(t2, 1, t1, false);
    Link(t2, 2, old.n[1], old.constrained[1]);
    // The neighbour across (a, b) needs no repair, since that edge still belongs to slot t; the
    // other two edges moved to new slots.
    ReplaceNeighbour(old.n[0], t, t1);
    ReplaceNeighbour(old.n[1], t, t2);
    // The edges opposite the new vertex are the ones that may now fail the circle test, so
    // Legalize begins with them.
    _stack.push_back({t0, 2});
    _stack.push_back({t1, 2});
    _stack.push_back({t2, 2});
    _lastTriangle = t0;
}

// Turns the two triangles beside the edge into four around the new vertex. It fails before
// changing anything when the edge has no far side or the far triangle does not link back.
bool ConstrainedDelaunay::SplitEdge(std::int32_t t, int side, std::int32_t vertex) {
    const Triangle oldT = _triangles[static_cast<std::size_t>(t)];
    const std::int32_t u = oldT.n[side];
    if (u < 0) {
        return false;
    }
    const Triangle oldU = _triangles[static_cast<std::size_t>(u)];
    int j = -1;
    for (int k = 0; k < 3; ++k) {
        if (oldU.n[k] == t) {
            j = k;
        }
    }
    if (j < 0) {
        return false;
    }
    // t = (c, a, b) and u = (d, b, a) around the split edge (a, b).
    const std::int32_t c = oldT.v[side], a = oldT.v[Next(side)], b = oldT.v[Prev(side)];
    const std::int32_t d = oldU.v[j];
    const bool onConstraint = oldT.constrained[side];
    const std::int32_t t0 = t;
    const std::int32_t t1 = NewTriangle();
    const std::int32_t u0 = u;
    const std::int32_t u1 = NewTriangle();
    SetTriangle(t0, c, a, vertex);
    SetTriangle(t1, c, vertex, b);
    SetTriangle(u0, d, b, vertex);
    SetTriangle(u1, d, vertex, a);
    // Both halves of the split edge inherit its constraint flag, while the new edges from the
    // vertex to c and d are free.
    Link(t0, 0, u1, onConstraint);
    Link(t0, 1, t1, false);
    Link(t0, 2, oldT.n[Prev(side)], oldT.constrained[Prev(side)]);
    Link(t1, 0, u0, onConstraint);
    Link(t1, 1, oldT.n[Next(side)], oldT.constrained[Next(side)]);
    Link(t1, 2, t0, false);
    Link(u0, 0, t1, onConstraint);
    Link(u0, 1, u1, false);
    Link(u0, 2, oldU.n[Prev(j)], oldU.constrained[Prev(j)]);
    Link(u1, 0, t0, onConstraint);
    Link(u1, 1, oldU.n[Next(j)], oldU.constrained[Next(j)]);
    Link(u1, 2, u0, false);
    ReplaceNeighbour(oldT.n[Next(side)], t, t1);
    ReplaceNeighbour(oldU.n[Next(j)], u, u1);
    _stack.push_back({t0, 2});
    _stack.push_back({t1, 1});
    _stack.push_back({u0, 2});
    _stack.push_back({u1, 1});
    _lastTriangle = t0;
    return true;
}

// Drains the stack filled by a split, flipping each edge opposite `vertex` that fails the circle
// test and queueing the two edges this exposes. Hull edges and constrained edges stay. It returns
// false only when the budget runs out.
bool ConstrainedDelaunay::Legalize(std::int32_t vertex) {
    // Every triangle a flip makes still has the new point, so an entry that went stale is
    // simply re-read as "the edge of this triangle opposite the new point".
    while (!_stack.empty()) {
        const EdgeRef entry = _stack.back();
        _stack.pop_back();
        const Triangle& tri = _triangles[static_cast<std::size_t>(entry.triangle)];
        const int side = LocalIndex(tri, vertex);
        if (side < 0 || tri.n[side] < 0 || tri.constrained[side] || IsLocallyDelaunay(entry.triangle, side)) {
            continue;
        }
        if (--_flipBudget < 0) {
            return false;
        }
        // Read before the flip, which rewrites the links that `tri` refers to.
        const std::int32_t other = tri.n[side];
        Flip(entry.triangle, side);
        // The side numbers pushed here have no effect, because LocalIndex looks the side up again
        // when the entry is popped.
        _stack.push_back({entry.triangle, 0});
        _stack.push_back({other, 0});
    }
    return true;
}

// Swaps the diagonal of the quadrilateral formed by t and its neighbour. Both keep their slots, so
// the triangle count and the indexing of _depth are unaffected. The neighbour must exist and the
// quadrilateral must be strictly convex, or a resulting triangle would be flat or turned over.
// Callers rely on the layout: the new diagonal is side 1 of both triangles, and t ends with the
// far corner q.
void ConstrainedDelaunay::Flip(std::int32_t t, int side) {
    const Triangle oldT = _triangles[static_cast<std::size_t>(t)];
    const std::int32_t u = oldT.n[side];
    const Triangle oldU = _triangles[static_cast<std::size_t>(u)];
    int j = 0;
    while (j < 3 && oldU.n[j] != t) {
        ++j;
    }
    if (j == 3) {
        return;
    }
    // t = (p, a, b) and u = (q, b, a) become (p, a, q) and (q, b, p).
    const std::int32_t p = oldT.v[side], a = oldT.v[Next(side)], b = oldT.v[Prev(side)];
    const std::int32_t q = oldU.v[j];
    SetTriangle(t, p, a, q);
    SetTriangle(u, q, b, p);
    Link(t, 0, oldU.n[Next(j)], oldU.constrained[Next(j)]);
    Link(t, 1, u, false);
    Link(t, 2, oldT.n[Prev(side)], oldT.constrained[Prev(side)]);
    Link(u, 0, oldT.n[Next(side)], oldT.constrained[Next(side)]);
    Link(u, 1, t, false);
    Link(u, 2, oldU.n[Prev(j)], oldU.constrained[Prev(j)]);
    // Only two of the four outer edges change owner: (a, q) passes to t and (b, p) to u.
    ReplaceNeighbour(oldU.n[Next(j)], u, t);
    ReplaceNeighbour(oldT.n[Next(side)], t, u);
}

// A quadrilateral is strictly convex exactly when its diagonals cross, so the shared edge is
// tested against the segment joining the two opposite corners. The side must have a neighbour.
bool ConstrainedDelaunay::IsConvexQuad(std::int32_t t, int side) const {
    const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
    const Triangle& other = _triangles[static_cast<std::size_t>(tri.n[side])];
    for (int j = 0; j < 3; ++j) {
        if (other.n[j] == t) {
            return SegmentsCrossProperly(P(tri.v[side]), P(other.v[j]), P(tri.v[Next(side)]),
                                         P(tri.v[Prev(side)]));
        }
    }
    return false;
}

// The edge passes when the far corner is not strictly inside the circle through t's corners. Four
// points on one circle, such as the corners of a square, pass with either diagonal, so a tie
// cannot flip back and forth forever. The side must have a neighbour.
bool ConstrainedDelaunay::IsLocallyDelaunay(std::int32_t t, int side) const {
    const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
    const Triangle& other = _triangles[static_cast<std::size_t>(tri.n[side])];
    for (int j = 0; j < 3; ++j) {
        if (other.n[j] == t) {
            return InCircle(P(tri.v[0]), P(tri.v[1]), P(tri.v[2]), P(other.v[j])) <= 0;
        }
    }
    return true;
}

// Finds the edge whichever way round its ends are given, and names it by one triangle and the side
// there. Callers read a negative triangle in the result as not found.
ConstrainedDelaunay::EdgeRef ConstrainedDelaunay::FindEdge(std::int32_t from, std::int32_t to) const {
    // Turn around `from` one way until the fan closes or opens onto the hull (the bounding
    // square's corners have open fans), then, if it opened, the other way from the start.
    const std::int32_t start = _vertexTriangle[static_cast<std::size_t>(from)];
    for (const bool forward : {true, false}) {
        std::int32_t t = start;
        for (std::size_t step = 0; step <= _triangles.size() && t >= 0; ++step) {
            const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
            const int i = LocalIndex(tri, from);
            if (i < 0) {
                return {};
            }
            if (tri.v[Next(i)] == to) {
                return {t, Prev(i)};
            }
            if (tri.v[Prev(i)] == to) {
                return {t, Next(i)};
            }
            // Both candidate sides touch `from`, so the next triangle contains it too and the walk
            // keeps turning around it.
            t = tri.n[forward ? Next(i) : Prev(i)];
            if (t == start) {
                return {};  // a closed fan without the edge
            }
        }
    }
    return {};
}

// The flag is kept on both sides of the edge, because flips and the region flood may reach it from
// either triangle.
void ConstrainedDelaunay::MarkConstrained(EdgeRef edge) {
    Triangle& tri = _triangles[static_cast<std::size_t>(edge.triangle)];
    tri.constrained[edge.side] = true;
    const std::int32_t other = tri.n[edge.side];
    if (other < 0) {
        return;
    }
    Triangle& otherTri = _triangles[static_cast<std::size_t>(other)];
    for (int j = 0; j < 3; ++j) {
        if (otherTri.n[j] == edge.triangle) {
            otherTri.constrained[j] = true;
        }
    }
}

// Lists in _crossings, in order from a to b, the edges that segment (a, b) cuts, without changing
// the triangulation. It needs the edge (a, b) to be absent, and fails when the segment runs
// through another vertex or the links do not lead to b.
bool ConstrainedDelaunay::CollectCrossings(std::int32_t a, std::int32_t b) {
    _crossings.clear();
    const GridPoint& pa = P(a);
    const GridPoint& pb = P(b);
    // The triangle around a whose corner at a opens towards b.
    std::int32_t t = _vertexTriangle[static_cast<std::size_t>(a)];
    const std::int32_t start = t;
    int side = -1;
    for (std::size_t step = 0; step <= _triangles.size() && t >= 0; ++step) {
        const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
        const int i = LocalIndex(tri, a);
        if (i < 0) {
            return false;
        }
        // True when b lies left of the ray to the next corner and right of the ray to the previous
        // one, so the segment leaves through the side opposite a.
        if (Orient2D(pa, P(tri.v[Next(i)]), pb) > 0 && Orient2D(pa, P(tri.v[Prev(i)]), pb) < 0) {
            side = i;
            break;
        }
        t = tri.n[Next(i)];
        if (t == start) {
            return false;
        }
    }
    if (side < 0 || t < 0) {
        return false;
    }
    // Walk along (a, b): the crossed edge runs from `right` (right of a->b) to `left`.
    std::int32_t right = _triangles[static_cast<std::size_t>(t)].v[Next(side)];
    std::int32_t left = _triangles[static_cast<std::size_t>(t)].v[Prev(side)];
    for (std::size_t step = 0; step <= _triangles.size(); ++step) {
        _crossings.emplace_back(right, left);
        const std::int32_t u = _triangles[static_cast<std::size_t>(t)].n[side];
        if (u < 0) {
            return false;
        }
        const Triangle& next = _triangles[static_cast<std::size_t>(u)];
        int j = 0;
        while (j < 3 && next.n[j] != t) {
            ++j;
        }
        if (j == 3) {
            return false;
        }
        const std::int32_t q = next.v[j];
        if (q == b) {
            return true;
        }
        // The new corner replaces the end of the crossed edge on its own side. With a at (0, 0), b
        // at (10, 0) and q at (5, 3), the result is positive, so q becomes `left`.
        const std::int64_t orientation = Orient2D(pa, pb, P(q));
        if (orientation == 0) {
            return false;  // a point on the ring edge: excluded by validation
        }
        if (orientation > 0) {
            side = LocalIndex(next, left);  // next crossed edge is (right, q)
            left = q;
        } else {
            side = LocalIndex(next, right);  // next crossed edge is (q, left)
            right = q;
        }
        t = u;
    }
    return false;
}

// Makes (a, b) an edge and marks it constrained. An edge that already exists is only marked;
// otherwise the edges in its way are flipped until none crosses it. Edges left behind may fail the
// circle test, which RestoreDelaunay deals with later.
std::string ConstrainedDelaunay::InsertConstraint(std::int32_t a, std::int32_t b) {
    const EdgeRef existing = FindEdge(a, b);
    if (existing.triangle >= 0) {
        MarkConstrained(existing);
        return {};
    }
    if (!CollectCrossings(a, b)) {
        return fmt::format("could not trace the ring edge from point {0} to point {1}", a, b);
    }
    // Sloan: some crossing edge always has a strictly convex quadrilateral, so every sweep over the
    // queue flips at least one edge; the bound is far above what that allows.
    const auto k = static_cast<std::int64_t>(_crossings.size()) + 2;
    // Counts queue entries handled, including those put back. Three crossings give k = 5 and a
    // budget of 4 * 125 + 1024 = 1524.
    std::int64_t budget = 4 * k * k * k + 1024;
    std::size_t head = 0;
    while (head < _crossings.size()) {
        if (--budget < 0) {
            return fmt::format("forcing the ring edge from point {0} to point {1} did not settle", a, b);
        }
        // Drops the used front of the queue once it is over half the vector, so requeued edges do
        // not make it grow without limit and the cost of moving the rest stays small.
        if (head > 1024 && 2 * head > _crossings.size()) {
            _crossings.erase(_crossings.begin(), _crossings.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        // Copied by value, since emplace_back below may move the vector's storage. Edges are
        // queued by their end points because flips change which triangle holds them.
        const auto [u, w] = _crossings[head++];
        const EdgeRef edge = FindEdge(u, w);
        if (edge.triangle < 0) {
            return "a crossed edge vanished while forcing a ring edge";
        }
        const Triangle& tri = _triangles[static_cast<std::size_t>(edge.triangle)];
        // A constrained edge in the way is a ring edge forced earlier, and flipping it would undo
        // that work.
        if (tri.constrained[edge.side] || tri.n[edge.side] < 0) {
            return "two ring edges cross";
        }
        if (!IsConvexQuad(edge.triangle, edge.side)) {
            // Goes to the back of the queue, as flipping other crossing edges can make this
            // quadrilateral convex.
            _crossings.emplace_back(u, w);
            continue;
        }
        const std::int32_t p = tri.v[edge.side];
        Flip(edge.triangle, edge.side);
        // After the flip the triangle is (p, u or w, q): q is its third vertex.
        const std::int32_t q = _triangles[static_cast<std::size_t>(edge.triangle)].v[2];
        // The new diagonal is queued again only if it still cuts the segment. One that ends at a
        // or b merely touches it and is finished.
        if (SegmentsCrossProperly(P(a), P(b), P(p), P(q))) {
            _crossings.emplace_back(p, q);
        }
    }
    const EdgeRef inserted = FindEdge(a, b);
    if (inserted.triangle < 0) {
        return fmt::format("the ring edge from point {0} to point {1} is missing after forcing it", a, b);
    }
    MarkConstrained(inserted);
    return {};
}

// Gives each triangle the number of ring edges between it and the outside, starting from a
// triangle at a corner of the bounding square. It must run after all ring edges are marked, or
// regions would leak into each other. It fails if some triangle is never reached.
bool ConstrainedDelaunay::ClassifyInterior() {
    // Regions are flooded through unconstrained edges; crossing a ring edge goes one level
    // deeper: 0 outside, 1 between the outline and the holes, 2 inside a hole.
    _depth.assign(_triangles.size(), -1);
    const auto firstCorner = static_cast<std::int32_t>(_points.size() - 4);
    std::int32_t seed = -1;
    for (std::size_t t = 0; t < _triangles.size() && seed < 0; ++t) {
        for (const std::int32_t v : _triangles[t].v) {
            if (v >= firstCorner) {
                seed = static_cast<std::int32_t>(t);
            }
        }
    }
    if (seed < 0) {
        return false;
    }
    _nextRegions.assign(1, seed);
    for (std::int32_t level = 0; !_nextRegions.empty(); ++level) {
        std::vector<std::int32_t> seeds;
        // Leaves _nextRegions empty to gather the seeds of the next level while this level is
        // flooded.
        seeds.swap(_nextRegions);
        for (const std::int32_t s : seeds) {
            // A region is queued once for each ring edge crossed into it, so an earlier seed may
            // have filled it already.
            if (_depth[static_cast<std::size_t>(s)] >= 0) {
                continue;
            }
            _depth[static_cast<std::size_t>(s)] = level;
            _regionQueue.assign(1, s);
            while (!_regionQueue.empty()) {
                const std::int32_t t = _regionQueue.back();
                _regionQueue.pop_back();
                const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
                for (int i = 0; i < 3; ++i) {
                    const std::int32_t other = tri.n[i];
                    if (other < 0 || _depth[static_cast<std::size_t>(other)] >= 0) {
                        continue;
                    }
                    if (tri.constrained[i]) {
                        _nextRegions.push_back(other);
                    } else {
                        _depth[static_cast<std::size_t>(other)] = level;
                        _regionQueue.push_back(other);
                    }
                }
            }
        }
    }
    for (const std::int32_t depth : _depth) {
        if (depth < 0) {
            return false;
        }
    }
    return true;
}

bool ConstrainedDelaunay::RestoreDelaunay() {
    // Forcing ring edges leaves non-Delaunay edges behind; Lawson's flips inside the polygon fix
    // them. A flip changes only the four edges around its quadrilateral, and those are re-queued;
    // the final sweep double-checks that nothing was missed.
    auto flippable = [this](std::int32_t t, int side) {
        const Triangle& tri = _triangles[static_cast<std::size_t>(t)];
        const std::int32_t other = tri.n[side];
        // The order of the tests matters: the geometric checks index the neighbour, so its
        // existence comes first. Requiring depth 1 on both sides also keeps _depth correct, since
        // the two triangles made by a flip cover the same interior area.
        return other >= 0 && !tri.constrained[side] && _depth[static_cast<std::size_t>(t)] == 1 &&
               _depth[static_cast<std::size_t>(other)] == 1 && !IsLocallyDelaunay(t, side) &&
               IsConvexQuad(t, side);
    };
    for (int sweep = 0; sweep < 4; ++sweep) {
        _stack.clear();
        for (std::size_t t = 0; t < _triangles.size(); ++t) {
            for (int side = 0; side < 3; ++side) {
                if (flippable(static_cast<std::int32_t>(t), side)) {
                    _stack.push_back({static_cast<std::int32_t>(t), side});
                }
            }
        }
        // Success is reported only by a scan that finds nothing to flip, so work done in the
        // fourth sweep ends in failure.
        if (_stack.empty()) {
            return true;
        }
        while (!_stack.empty()) {
            const EdgeRef entry = _stack.back();
            _stack.pop_back();
            // Earlier flips may have changed this triangle since it was queued, so the side is
            // tested again as it stands now.
            if (!flippable(entry.triangle, entry.side)) {
                continue;
            }
            if (--_flipBudget < 0) {
                return false;
            }
            const std::int32_t other = _triangles[static_cast<std::size_t>(entry.triangle)].n[entry.side];
            Flip(entry.triangle, entry.side);
            // Side 1 of both triangles is the new diagonal, so sides 0 and 2 are the four outer
            // edges.
            _stack.push_back({entry.triangle, 0});
            _stack.push_back({entry.triangle, 2});
            _stack.push_back({other, 0});
            _stack.push_back({other, 2});
        }
    }
    return false;
}

}  // namespace Engine
