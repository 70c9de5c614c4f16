#pragma once

#include <cstddef>
#include <functional>

namespace Engine {
class Camera;
}  // namespace Engine

namespace Engine::UI {
class Canvas;
}  // namespace Engine::UI

namespace ViewManager {

class ViewBehaviour;

// One entry of the manager's list: the screen layer of a view. The scene owns the three parts;
// a view only points at them. An empty View (all null) stands for "no such view".
struct View {
    Engine::UI::Canvas* canvas = nullptr;
    Engine::Camera* camera = nullptr;
    ViewBehaviour* behaviour = nullptr;  // may be absent

    // Each part is the same object (or both are absent).
    friend bool operator==(const View&, const View&) = default;

    // ((hash(canvas) * 397) ^ hash(camera)) * 397 ^ hash(behaviour), an absent part counting as 0.
    std::size_t Hash() const;
};

}  // namespace ViewManager

template <>
struct std::hash<ViewManager::View> {
    std::size_t operator()(const ViewManager::View& view) const { return view.Hash(); }
};
