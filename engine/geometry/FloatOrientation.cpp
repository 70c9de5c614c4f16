#include "engine/geometry/FloatOrientation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {
namespace {

// Sign of the exact sum of the terms. Two-sum keeps each partial sum as a non-overlapping
// expansion, whose sign is that of its largest non-zero component.
template <std::size_t N>
int SignOfExactSum(const std::array<double, N>& terms) {
    std::array<double, N> expansion{};
    std::size_t size = 0;
    for (const double term : terms) {
        double sum = term;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const double total = sum + expansion[i];
            const double bVirtual = total - sum;
            const double aVirtual = total - bVirtual;
            const double error = (sum - aVirtual) + (expansion[i] - bVirtual);
            if (error != 0.0) {
                expansion[kept++] = error;
            }
            sum = total;
        }
        expansion[kept++] = sum;
        size = kept;
    }
    for (std::size_t i = size; i-- > 0;) {
        if (expansion[i] != 0.0) {
            return expansion[i] > 0.0 ? 1 : -1;
        }
    }
    return 0;
}

// Whether collinear segments (a, b) and (c, d) share more than nothing.
bool Overlap(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const bool alongX = a.x != b.x;
    const float a0 = alongX ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const float a1 = alongX ? std::max(a.x, b.x) : std::max(a.y, b.y);
    const float c0 = alongX ? std::min(c.x, d.x) : std::min(c.y, d.y);
    const float c1 = alongX ? std::max(c.x, d.x) : std::max(c.y, d.y);
    return a0 <= c1 && c0 <= a1;
}

std::uint64_t EdgeKey(std::uint32_t from, std::uint32_t to) {
    return std::uint64_t{from} << 32 | to;
}

}  // namespace

int ExactOrient2D(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
    const double left = (bx - ax) * (cy - ay);
    const double right = (by - ay) * (cx - ax);
    const double det = left - right;
    // Shewchuk's bound on the rounding of this evaluation (the differences included).
    constexpr double epsilon = std::numeric_limits<double>::epsilon() / 2.0;
    constexpr double bound = (3.0 + 16.0 * epsilon) * epsilon;
    if (std::abs(det) > bound * (std::abs(left) + std::abs(right))) {
        return det > 0.0 ? 1 : -1;
    }
    // a.x (b.y - c.y) + b.x (c.y - a.y) + c.x (a.y - b.y), each product of floats exact.
    const std::array<double, 6> terms{ax * by, -ax * cy, bx * cy, -bx * ay, cx * ay, -cx * by};
    return SignOfExactSum(terms);
}

bool FloatOrientationRepair::Repair(std::span<const glm::vec2> points,
                                    std::vector<std::uint32_t>& triangles) {
    _folded.clear();
    const auto count = static_cast<std::uint32_t>(triangles.size() / 3);
    for (std::uint32_t t = 0; t < count; ++t) {
        if (IsFolded(points, triangles, t)) {
            _folded.push_back(t);
        }
    }
    if (_folded.empty()) {
        return true;
    }
    _edgeTriangle.clear();
    for (std::uint32_t t = 0; t < count; ++t) {
        IndexEdges(triangles, t, true);
    }
    // Every successful flip leaves two unfolded triangles where there was at least one folded,
    // so a sweep either mends one or ends the repair.
    for (bool progress = true; progress && !_folded.empty();) {
        progress = false;
        for (std::size_t i = 0; i < _folded.size();) {
            const std::uint32_t t = _folded[i];
            if (!IsFolded(points, triangles, t)) {
                _folded.erase(_folded.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (FlipToMend(points, triangles, t)) {
                progress = true;
                _folded.erase(_folded.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // Runs of slivers the flips cannot untangle are meshed again as one pocket.
    for (std::size_t i = 0; i < _folded.size(); ++i) {
        if (IsFolded(points, triangles, _folded[i]) && !RemeshPocket(points, triangles, _folded[i])) {
            return false;
        }
    }
    return true;
}

bool FloatOrientationRepair::RemeshPocket(std::span<const glm::vec2> points,
                                          std::vector<std::uint32_t>& triangles, std::uint32_t start) {
    // Grows a region of whole triangles around the folded one until its border is one simple,
    // counter-clockwise loop in floats, then ear-clips that loop; every point is on a ring, so the
    // region has no inner point and its m border points take exactly m - 2 triangles.
    _pocket.assign(1, start);
    for (int growth = 0; growth < MaxPocketGrowths; ++growth) {
        for (std::size_t n = _pocket.size(), i = 0; i < n; ++i) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t t = _pocket[i];
                Across across;
                if (FindAcross(triangles, triangles[3 * t + k], triangles[3 * t + (k + 1) % 3], across) &&
                    std::find(_pocket.begin(), _pocket.end(), across.triangle) == _pocket.end()) {
                    _pocket.push_back(across.triangle);
                }
            }
        }
        if (TraceBorder(triangles) && IsSimpleLoop(points) && EarClip(points)) {
            for (std::size_t i = 0; i < _pocket.size(); ++i) {
                IndexEdges(triangles, _pocket[i], false);
            }
            for (std::size_t i = 0; i < _pocket.size(); ++i) {
                std::copy_n(_ears.begin() + static_cast<std::ptrdiff_t>(3 * i), 3,
                            triangles.begin() + static_cast<std::ptrdiff_t>(3 * _pocket[i]));
                IndexEdges(triangles, _pocket[i], true);
            }
            return true;
        }
    }
    return false;
}

bool FloatOrientationRepair::TraceBorder(const std::vector<std::uint32_t>& triangles) {
    _borderNext.clear();
    for (const std::uint32_t t : _pocket) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t from = triangles[3 * t + k];
            const std::uint32_t to = triangles[3 * t + (k + 1) % 3];
            const auto twin = _edgeTriangle.find(EdgeKey(to, from));
            const bool inside = twin != _edgeTriangle.end() &&
                                std::find(_pocket.begin(), _pocket.end(), twin->second) != _pocket.end();
            if (!inside && !_borderNext.emplace(from, to).second) {
                return false;  // the region pinches at a point
            }
        }
    }
    _loop.clear();
    if (_borderNext.empty()) {
        return false;
    }
    std::uint32_t v = _borderNext.begin()->first;
    for (std::size_t step = 0; step < _borderNext.size(); ++step) {
        _loop.push_back(v);
        v = _borderNext[v];
    }
    // One loop through every border edge, and as many triangles as a disk with those points has.
    return v == _loop.front() && _loop.size() == _pocket.size() + 2;
}

bool FloatOrientationRepair::IsSimpleLoop(std::span<const glm::vec2> points) const {
    const std::size_t m = _loop.size();
    auto at = [&](std::size_t i) { return points[_loop[i % m]]; };
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = i + 1; j < m; ++j) {
            const bool adjacent = j == i + 1 || (i == 0 && j == m - 1);
            const int o1 = ExactOrient2D(at(i), at(i + 1), at(j));
            const int o2 = ExactOrient2D(at(i), at(i + 1), at(j + 1));
            const int o3 = ExactOrient2D(at(j), at(j + 1), at(i));
            const int o4 = ExactOrient2D(at(j), at(j + 1), at(i + 1));
            if (!adjacent && o1 * o2 <= 0 && o3 * o4 <= 0 &&
                !(o1 == 0 && o2 == 0 && o3 == 0 && o4 == 0 && !Overlap(at(i), at(i + 1), at(j), at(j + 1)))) {
                return false;  // the edges cross or touch
            }
        }
    }
    return true;
}

bool FloatOrientationRepair::EarClip(std::span<const glm::vec2> points) {
    // An ear is a strictly counter-clockwise corner with no other point of the loop inside it or
    // on its sides; a simple loop always has one (collinear runs included), and cutting it off
    // leaves a simple loop.
    _ears.clear();
    _remaining = _loop;
    while (_remaining.size() > 3) {
        const std::size_t m = _remaining.size();
        bool cut = false;
        for (std::size_t i = 0; i < m && !cut; ++i) {
            const std::uint32_t a = _remaining[(i + m - 1) % m], b = _remaining[i],
                                c = _remaining[(i + 1) % m];
            if (ExactOrient2D(points[a], points[b], points[c]) <= 0) {
                continue;
            }
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                const std::uint32_t d = _remaining[j];
                empty = d == a || d == b || d == c || ExactOrient2D(points[a], points[b], points[d]) < 0 ||
                        ExactOrient2D(points[b], points[c], points[d]) < 0 ||
                        ExactOrient2D(points[c], points[a], points[d]) < 0;
            }
            if (empty) {
                _ears.insert(_ears.end(), {a, b, c});
                _remaining.erase(_remaining.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
            }
        }
        if (!cut) {
            return false;
        }
    }
    if (ExactOrient2D(points[_remaining[0]], points[_remaining[1]], points[_remaining[2]]) <= 0) {
        return false;
    }
    _ears.insert(_ears.end(), _remaining.begin(), _remaining.end());
    return true;
}

bool FloatOrientationRepair::IsFolded(std::span<const glm::vec2> points,
                                      const std::vector<std::uint32_t>& triangles, std::uint32_t t) const {
    const std::size_t i = 3 * std::size_t{t};
    return ExactOrient2D(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]]) <= 0;
}

bool FloatOrientationRepair::FindAcross(const std::vector<std::uint32_t>& triangles, std::uint32_t from,
                                        std::uint32_t to, Across& across) const {
    const auto twin = _edgeTriangle.find(EdgeKey(to, from));
    if (twin == _edgeTriangle.end()) {
        return false;  // a ring edge: the border of the mesh
    }
    across.triangle = twin->second;
    for (std::size_t j = 0; j < 3; ++j) {
        const std::uint32_t v = triangles[3 * across.triangle + j];
        if (v != from && v != to) {
            across.apex = v;
        }
    }
    return true;
}

void FloatOrientationRepair::Flip(std::vector<std::uint32_t>& triangles, std::uint32_t t, std::uint32_t u,
                                  const std::array<std::uint32_t, 4>& quad) {
    // t = (a, b, p) and u = (b, a, q), given as quad (a, q, b, p), become (a, q, p) and (q, b, p).
    IndexEdges(triangles, t, false);
    IndexEdges(triangles, u, false);
    const auto [a, q, b, p] = quad;
    triangles[3 * t] = a;
    triangles[3 * t + 1] = q;
    triangles[3 * t + 2] = p;
    triangles[3 * u] = q;
    triangles[3 * u + 1] = b;
    triangles[3 * u + 2] = p;
    IndexEdges(triangles, t, true);
    IndexEdges(triangles, u, true);
}

bool FloatOrientationRepair::FlipToMend(std::span<const glm::vec2> points,
                                        std::vector<std::uint32_t>& triangles, std::uint32_t t) {
    auto positive = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return ExactOrient2D(points[a], points[b], points[c]) > 0;
    };
    for (std::size_t k = 0; k < 3; ++k) {
        // Flipping the edge (a, b) mends t = (a, b, p) when p lies inside the triangle across it.
        // Where a run of slivers hides p behind another edge of that triangle, that edge is first
        // flipped away, which keeps both its triangles counter-clockwise; each such flip widens
        // the triangle across (a, b) towards p.
        const std::uint32_t a = triangles[3 * t + k];
        const std::uint32_t b = triangles[3 * t + (k + 1) % 3];
        const std::uint32_t p = triangles[3 * t + (k + 2) % 3];
        for (int widen = 0; widen <= MaxWidenings; ++widen) {
            Across u;
            if (!FindAcross(triangles, a, b, u)) {
                break;
            }
            const std::uint32_t q = u.apex;
            const bool leftOfAQ = positive(a, q, p);
            const bool leftOfQB = positive(q, b, p);
            if (leftOfAQ && leftOfQB) {
                Flip(triangles, t, u.triangle, {a, q, b, p});
                return true;
            }
            // u = (b, a, q) and w across (a, q) or (q, b) with apex r, as the quad (x, r, y, z).
            const std::uint32_t x = leftOfAQ ? q : a;
            const std::uint32_t y = leftOfAQ ? b : q;
            const std::uint32_t z = leftOfAQ ? a : b;
            Across w;
            if (widen == MaxWidenings || !FindAcross(triangles, x, y, w) || !positive(x, w.apex, z) ||
                !positive(w.apex, y, z)) {
                break;
            }
            Flip(triangles, u.triangle, w.triangle, {x, w.apex, y, z});
        }
    }
    return false;
}

void FloatOrientationRepair::IndexEdges(const std::vector<std::uint32_t>& triangles, std::uint32_t t,
                                        bool add) {
    for (std::size_t k = 0; k < 3; ++k) {
        const std::uint64_t key = EdgeKey(triangles[3 * t + k], triangles[3 * t + (k + 1) % 3]);
        if (add) {
            _edgeTriangle[key] = t;
        } else {
            _edgeTriangle.erase(key);
        }
    }
}

}  // namespace Engine
