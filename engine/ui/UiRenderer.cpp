#include "engine/ui/UiRenderer.h"

#include "engine/ui/UiTexture.h"

namespace Engine::UI {

namespace {

// Frames a texture may go undrawn before its upload is released.
constexpr std::int64_t UnusedFrames = 600;

float SignedArea(const QuadVertex (&q)[4]) {
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q[i].position;
        const glm::vec2 b = q[(i + 1) % 4].position;
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

QuadVertex ToQuadVertex(const UiVertex& v) {
    return {v.position, v.uv, v.color};
}

}  // namespace

// The batch may already be gone (its backend ends with the window); its textures go with it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::ReleaseTextures() {
    if (_batch != nullptr) {
        for (auto& [key, uploaded] : _textures)
            if (uploaded.handle.id != 0)
                _batch->DestroyTexture(uploaded.handle);
    }
    _textures.clear();
}

TextureHandle UiRenderer::Handle(IQuadBatch& quads, const std::shared_ptr<const UiTexture>& texture) {
    if (!texture || texture == UiTexture::White())
        return TextureHandle{};  // the batch's own white texture
    auto [it, inserted] = _textures.try_emplace(texture.get());
    Uploaded& uploaded = it->second;
    uploaded.lastUsedFrame = _frame;
    const auto format =
        texture->PixelFormat() == UiTexture::Format::Alpha8 ? TextureFormat::Alpha8 : TextureFormat::Rgba8;
    if (inserted) {
        uploaded.texture = texture;
        uploaded.handle =
            quads.CreateTexture(texture->Width(), texture->Height(), format, texture->Pixels().data());
        uploaded.version = texture->Version();
    } else if (uploaded.version != texture->Version()) {
        quads.UpdateTexture(uploaded.handle, 0, 0, texture->Width(), texture->Height(),
                            texture->Pixels().data());
        uploaded.version = texture->Version();
    }
    return uploaded.handle;
}

void UiRenderer::DropUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsedFrame > UnusedFrames) {
            if (_batch != nullptr && it->second.handle.id != 0)
                _batch->DestroyTexture(it->second.handle);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Draw(IQuadBatch& quads, const UiDrawList::Options& options) {
    _list.Build(options);
    Draw(quads, _list);
}

void UiRenderer::Draw(IQuadBatch& quads, const UiDrawList& list) {
    if (_batch != &quads) {
        // Handles belong to one batch; a new backend starts with nothing uploaded.
        _textures.clear();
        _batch = &quads;
    }
    ++_frame;
    for (const auto& command : list.Commands()) {
        const TextureHandle texture = Handle(quads, command.texture);
        const auto& v = command.vertices;
        const auto& idx = command.indices;
        for (std::size_t i = 0; i + 2 < idx.size();) {
            // A quad of the mesh is (b, b+1, b+2, b+2, b+3, b): lower-left, upper-left,
            // upper-right, lower-right. The batch wants it counter-clockwise from lower-left.
            if (i + 5 < idx.size() && idx[i + 1] == idx[i] + 1 && idx[i + 2] == idx[i] + 2 &&
                idx[i + 3] == idx[i] + 2 && idx[i + 4] == idx[i] + 3 && idx[i + 5] == idx[i]) {
                const std::uint32_t b = idx[i];
                QuadVertex corners[4] = {ToQuadVertex(v[b]), ToQuadVertex(v[b + 3]), ToQuadVertex(v[b + 2]),
                                         ToQuadVertex(v[b + 1])};
                if (SignedArea(corners) < 0.0f)
                    std::swap(corners[1], corners[3]);
                quads.DrawQuad(corners, texture);
                i += 6;
                continue;
            }
            // A lone triangle (fans of radial fills) as a quad with its last corner doubled.
            QuadVertex corners[4] = {ToQuadVertex(v[idx[i]]), ToQuadVertex(v[idx[i + 1]]),
                                     ToQuadVertex(v[idx[i + 2]]), ToQuadVertex(v[idx[i + 2]])};
            if (SignedArea(corners) < 0.0f) {
                std::swap(corners[1], corners[2]);
                corners[3] = corners[2];
            }
            quads.DrawQuad(corners, texture);
            i += 3;
        }
    }
    DropUnused();
}

}  // namespace Engine::UI
