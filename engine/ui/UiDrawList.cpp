/*
 * Flattens the object trees under the active root canvases into one list of draw commands. Build
 * empties the list and passes each chosen canvas to a Walker, which goes depth first, a parent
 * before its children, and appends through references to the list's own vectors. Vertices are
 * moved from element space to screen pixels on the way, and neighbouring batches share a command
 * when their texture is the same.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

struct Walker {
    const UiDrawList::Options& options;
    float scale;
    std::vector<UiDrawList::Command>& commands;
    std::vector<const Graphic*>& graphics;
    std::vector<UiDrawBatch>& scratch;

    void Visit(const GameObject& object) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed())
            return;
        if (options.skipUncaptured && object.CompareTag(UiDrawList::UncapturedTag))
            return;
        // A disabled canvas hides its whole subtree, since returning here also skips the children.
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->Enabled())
            return;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const auto* graphic = dynamic_cast<const Graphic*>(&object.ComponentAt(i));
            // Skips this graphic alone; the object's children are still visited below.
            if (graphic == nullptr || !graphic->IsActiveAndEnabled() || graphic->Culled())
                continue;
            Draw(*graphic);
        }
        for (std::size_t i = 0; i < object.Transform().ChildCount(); ++i)
            Visit(object.Transform().GetChild(i).GameObject());
    }

    void Draw(const Graphic& graphic) {
        const RectTransform* rect = graphic.GetRectTransform();
        if (rect == nullptr)
            return;
        scratch.clear();
        graphic.PopulateDraws(scratch);
        if (scratch.empty())
            return;
        // The rightmost matrix acts first: local to canvas, then canvas units to pixels. At scale
        // 2, canvas point (10, 5) lands on pixel (20, 10).
        const glm::mat3 toScreen =
            glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1)) *
            rect->LocalToCanvasMatrix();
        bool drew = false;
        for (auto& batch : scratch) {
            if (batch.mesh.Empty())
                continue;
            // Only the last command is compared, so textures A, B, A give three commands; joining
            // the two A's would change what covers what.
            if (commands.empty() || commands.back().texture != batch.texture)
                commands.push_back({batch.texture, {}, {}});
            auto& command = commands.back();
            // Batch indices count from the batch's own first vertex. If the command already holds
            // 4 vertices, index 2 becomes 6.
            const auto base = static_cast<std::uint32_t>(command.vertices.size());
            for (const auto& vertex : batch.mesh.vertices) {
                UiVertex placed = vertex;
                placed.position = glm::vec2(toScreen * glm::vec3(vertex.position, 1.0f));
                command.vertices.push_back(placed);
            }
            for (std::uint32_t index : batch.mesh.indices)
                command.indices.push_back(base + index);
            drew = true;
        }
        if (drew)
            graphics.push_back(&graphic);
    }
};

}  // namespace

void UiDrawList::Build(const Options& options) {
    _commands.clear();
    // These pointers own nothing, so they are good only while the graphics live.
    _graphics.clear();
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        if (options.canvas != nullptr && options.canvas != canvas)
            continue;
        AddCanvas(*canvas, options);
    }
}

void UiDrawList::AddCanvas(Canvas& canvas, const Options& options) {
    Walker walker{options, canvas.ScaleFactor(), _commands, _graphics, _scratch};
    walker.Visit(canvas.GameObject());
}

std::size_t UiDrawList::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& command : _commands)
        count += command.indices.size() / 3;
    return count;
}

}  // namespace Engine::UI
