/*
 * Hashes a view by the addresses of its three parts, the same pointers its equality compares, so
 * equal views hash alike.
 */
#include "framework/ViewManager/View.h"

namespace ViewManager {
namespace {

template <typename T>
std::size_t HashOf(const T* part) {
    return part == nullptr ? 0 : std::hash<const T*>()(part);
}

}  // namespace

std::size_t View::Hash() const {
    std::size_t hash = HashOf(canvas);
    hash = (hash * 397) ^ HashOf(camera);
    hash = (hash * 397) ^ HashOf(behaviour);
    return hash;
}

}  // namespace ViewManager
