/*
 * Builds floor and ground meshes per outline and keeps them in a cache searched by exact outline
 * equality, so a tiny difference in one point triangulates anew.
 */
#include "game/Runtime/PlatformFloors.h"

#include <iterator>
#include <utility>

PlatformFloors::PlatformFloors() {
    _cache.reserve(CacheSize);
}

const PlatformFloors::Meshes& PlatformFloors::For(const std::vector<glm::vec3>& levelPath) {
    for (const Meshes& cached : _cache)
        if (cached.levelPath == levelPath)
            return cached;
    // A hit does not renew an entry, so the one built first goes. Erasing shifts the rest, so
    // references returned earlier must not be kept across calls.
    if (_cache.size() >= CacheSize)
        _cache.erase(_cache.begin());
    Meshes meshes;
    meshes.levelPath = levelPath;
    _polygon.outline = levelPath;
    _polygon.holes.clear();
    meshes.floor = std::make_shared<Engine::MeshData>(std::move(_triangulator.Triangulate(_polygon).mesh));
    _polygon.outline.assign(std::begin(OuterGround), std::end(OuterGround));
    _polygon.holes.assign(1, levelPath);
    meshes.outer = std::make_shared<Engine::MeshData>(std::move(_triangulator.Triangulate(_polygon).mesh));
    _cache.push_back(std::move(meshes));
    return _cache.back();
}
