/*
 * Records quads as a flat vertex array plus runs, starting a new run only when texture or scissor
 * differs from the previous run's, which preserves draw order.
 */
#include "engine/render/backend/QuadBatch.h"

namespace Engine {

void QuadList::Clear() {
    _vertices.clear();
    _runs.clear();
    _scissor.reset();
}

void QuadList::Add(const SpriteQuad& quad) {
    const QuadVertex corners[4] = {
        {quad.min, quad.uvMin, quad.color},
        {{quad.max.x, quad.min.y}, {quad.uvMax.x, quad.uvMin.y}, quad.color},
        {quad.max, quad.uvMax, quad.color},
        {{quad.min.x, quad.max.y}, {quad.uvMin.x, quad.uvMax.y}, quad.color},
    };
    Add(corners, quad.texture);
}

void QuadList::Add(const QuadVertex (&corners)[4], TextureHandle texture) {
    // Must precede the vertex insert: QuadCount() is then still this quad's own index.
    if (_runs.empty() || _runs.back().texture != texture || _runs.back().scissor != _scissor)
        _runs.push_back({texture, _scissor, static_cast<std::uint32_t>(QuadCount()), 0});
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    ++_runs.back().quadCount;
}

}  // namespace Engine
