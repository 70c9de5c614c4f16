#pragma once

#include "engine/ui/UiMesh.h"

#include <memory>
#include <vector>

namespace Engine::UI {

class Canvas;
class Graphic;

// What the interface draws this frame, in screen pixels and drawing order: every visible graphic
// of every enabled root canvas, canvases by sorting order, elements in hierarchy order. Built
// without GL, so headless tests see exactly what would be drawn; a renderer turns it into quads.
class UiDrawList {
public:
    // Elements with this tag stay out of screen captures.
    static constexpr const char* UncapturedTag = "Uncaptured";

    struct Options {
        bool skipUncaptured = false;     // leave out elements tagged UncapturedTag (and below)
        const Canvas* canvas = nullptr;  // only this canvas (null: all)
    };

    struct Command {
        std::shared_ptr<const UiTexture> texture;
        std::vector<UiVertex> vertices;  // screen pixels, origin lower-left
        std::vector<std::uint32_t> indices;
    };

    // Rebuilds the list; consecutive batches over the same texture are merged.
    void Build(const Options& options);
    void Build() { Build(Options{}); }

    const std::vector<Command>& Commands() const { return _commands; }
    // Graphics drawn, in order (one entry per graphic, however many batches it drew).
    const std::vector<const Graphic*>& Graphics() const { return _graphics; }
    std::size_t TriangleCount() const;

private:
    void AddCanvas(Canvas& canvas, const Options& options);

    std::vector<Command> _commands;
    std::vector<const Graphic*> _graphics;
    std::vector<UiDrawBatch> _scratch;
};

}  // namespace Engine::UI
