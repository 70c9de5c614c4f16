#pragma once

#include "engine/geometry/GridPredicates.h"
#include "engine/geometry/RingValidation.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Constrained Delaunay triangulation of a polygon with holes on the integer grid.
//
// Incremental Delaunay insertion inside a bounding square (walk to the point, split, Lawson
// flips), then each ring edge forced in by flipping the edges it crosses (Sloan's method), then
// a flood fill across ring edges that keeps the triangles between the outline and the holes, and
// a last Lawson pass over the kept unconstrained edges. Every loop has a bound; exceeding one, or
// any broken invariant, is reported as a failure instead of looping or crashing.
//
// The rings must already have passed FindRingDefect, and every coordinate must lie within
// MaxInputCoordinate.
class ConstrainedDelaunay {
public:
    static constexpr std::int64_t MaxInputCoordinate = GridPoint::MaxCoordinate / 2;

    // On success fills triangles with point indices, three per triangle, counter-clockwise, and
    // returns an empty string; otherwise returns why it failed.
    std::string Triangulate(std::span<const GridPoint> points, std::span<const RingSpan> rings,
                            std::vector<std::uint32_t>& triangles);

private:
    struct Triangle {
        std::int32_t v[3] = {-1, -1, -1};  // counter-clockwise
        std::int32_t n[3] = {-1, -1, -1};  // neighbour across the edge opposite v[i]
        bool constrained[3] = {false, false, false};
    };
    struct EdgeRef {
        std::int32_t triangle = -1;
        int side = -1;  // the edge is opposite v[side]
    };

    const GridPoint& P(std::int32_t vertex) const { return _points[static_cast<std::size_t>(vertex)]; }
    std::int32_t NewTriangle();
    void SetTriangle(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c);
    void Link(std::int32_t t, int side, std::int32_t neighbour, bool constrained);
    void ReplaceNeighbour(std::int32_t t, std::int32_t from, std::int32_t to);
    static int LocalIndex(const Triangle& tri, std::int32_t vertex);

    bool InsertPoint(std::int32_t vertex);
    std::int32_t Locate(const GridPoint& p) const;
    void SplitTriangle(std::int32_t t, std::int32_t vertex);
    bool SplitEdge(std::int32_t t, int side, std::int32_t vertex);
    bool Legalize(std::int32_t vertex);
    void Flip(std::int32_t t, int side);
    bool IsConvexQuad(std::int32_t t, int side) const;
    bool IsLocallyDelaunay(std::int32_t t, int side) const;

    EdgeRef FindEdge(std::int32_t from, std::int32_t to) const;
    std::string InsertConstraint(std::int32_t a, std::int32_t b);
    bool CollectCrossings(std::int32_t a, std::int32_t b);
    void MarkConstrained(EdgeRef edge);
    bool ClassifyInterior();
    bool RestoreDelaunay();

    std::vector<GridPoint> _points;  // input points, then the four corners of the bounding square
    std::vector<Triangle> _triangles;
    std::vector<std::int32_t> _vertexTriangle;  // some triangle using each vertex
    std::vector<std::int32_t> _depth;           // ring edges crossed from outside, per triangle
    std::vector<EdgeRef> _stack;
    std::vector<std::int32_t> _regionQueue;
    std::vector<std::int32_t> _nextRegions;
    std::vector<std::pair<std::int32_t, std::int32_t>> _crossings;
    std::int32_t _lastTriangle = 0;
    std::int64_t _flipBudget = 0;
};

}  // namespace Engine
