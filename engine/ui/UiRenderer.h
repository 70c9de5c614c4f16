#pragma once

#include "engine/render/backend/QuadBatch.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <unordered_map>

namespace Engine::UI {

class UiTexture;

// Draws the interface through the render backend's 2-D batch: builds the frame's draw list and
// turns it into quads, uploading each texture the first time it is drawn (and again when its
// pixels change). Textures no longer drawn for a while are released.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws every enabled canvas (with the options' filters) into `quads`.
    void Draw(IQuadBatch& quads, const UiDrawList::Options& options = {});
    // Draws an already built list.
    void Draw(IQuadBatch& quads, const UiDrawList& list);
    // Releases every uploaded texture while the batch is still alive (the destructor does not
    // touch the batch, which may be gone by then).
    void ReleaseTextures();

    const UiDrawList& LastList() const { return _list; }
    std::size_t UploadedTextureCount() const { return _textures.size(); }

private:
    struct Uploaded {
        TextureHandle handle;
        std::uint64_t version = 0;
        std::shared_ptr<const UiTexture> texture;  // keeps the key alive while it is cached
        std::int64_t lastUsedFrame = 0;
    };

    TextureHandle Handle(IQuadBatch& quads, const std::shared_ptr<const UiTexture>& texture);
    void DropUnused();

    UiDrawList _list;
    std::unordered_map<const UiTexture*, Uploaded> _textures;
    IQuadBatch* _batch = nullptr;
    std::int64_t _frame = 0;
};

}  // namespace Engine::UI
