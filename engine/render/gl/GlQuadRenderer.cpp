/*
 * Collects 2-D quads on the CPU during a frame and draws them together in Flush. The draw calls
 * only queue quads with a texture handle, and the handle is resolved at Flush, so a texture
 * changed or destroyed in between also affects quads already queued. One id map holds both the
 * textures created here, which are deleted here, and adopted ones, which are not. An id missing
 * from the map draws with a white texel instead of failing. Each frame has to start with
 * BeginFrame, because Flush leaves the list filled.
 */
#include "engine/render/gl/GlQuadRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaderSources.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Builds the program first, so a shader failure comes back as a Result; the constructor has no way
// to return one and only runs once the program exists.
Result<std::unique_ptr<GlQuadRenderer>> GlQuadRenderer::Create() {
    using R = Result<std::unique_ptr<GlQuadRenderer>>;
    auto program = GlProgram::Create("quad", GlShaderSources::QuadVertex, GlShaderSources::QuadFragment);
    if (!program)
        return R::Failure(program.Error());
    return R::Success(std::make_unique<GlQuadRenderer>(std::move(program).Value()));
}

GlQuadRenderer::GlQuadRenderer(std::unique_ptr<GlProgram> program) : _program(std::move(program)) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with it this one-level texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array records the index buffer binding and, for each attribute, the array buffer
    // bound at that moment, so it has to be bound before both.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    // Unbound so that a later index buffer bind elsewhere cannot replace the one recorded here.
    glBindVertexArray(0);
}

GlQuadRenderer::~GlQuadRenderer() {
    for (auto& [id, entry] : _textures) {
        // The caller of Adopt still owns an adopted texture and deletes it; deleting it here too
        // would free the same GL name twice.
        if (entry.owned)
            glDeleteTextures(1, &entry.texture);
    }
    glDeleteTextures(1, &_white);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

TextureHandle GlQuadRenderer::CreateTexture(int width, int height, TextureFormat format,
                                            const std::uint8_t* pixels, TextureFilter filter) {
    if (width <= 0 || height <= 0) {
        Log::ErrorFormat("texture of {0}x{1} texels refused: drawn as white", width, height);
        return {};
    }
    Entry entry{0, width, height, format, true};
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // Rows are read tightly packed. With GL's default alignment of 4, an Alpha8 image 3 texels
    // wide would be read at 4 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null pixels only reserve the storage; the contents stay undefined until UpdateTexture fills
    // them.
    if (format == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Read as white with the byte as alpha, so text and icons tint by the quad's colour.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    const GLint glFilter = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Glyph pages are mostly drawn smaller than they were rasterised (large titles from the big
    // page, small labels on a scaled canvas): a few mip levels keep them from shimmering.
    entry.mipmapped = format == TextureFormat::Alpha8 && filter != TextureFilter::Nearest;
    if (entry.mipmapped) {
        // Keeps levels 0 to 2: a 1024-texel page also gets 512 and 256. The limit is set before
        // the generation, which stops there, and it lets the texture count as complete without the
        // smaller levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    entry.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Ids count up from 1 and are not handed back by DestroyTexture, so a stale handle misses the
    // map instead of reaching a newer texture.
    const std::uint32_t id = _nextId++;
    _textures.emplace(id, entry);
    return {id};
}

void GlQuadRenderer::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                   const std::uint8_t* pixels) {
    auto it = _textures.find(texture.id);
    // Adopted textures cannot be written through their handle. These cases return silently; only a
    // bad rectangle is logged.
    if (it == _textures.end() || pixels == nullptr || !it->second.owned)
        return;
    const Entry& entry = it->second;
    // Clip to the texture: a rectangle out of bounds would be a GL error and draw nothing.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > entry.width || y + height > entry.height) {
        Log::ErrorFormat("texture update {0},{1} {2}x{3} outside a {4}x{5} texture: ignored", x, y, width,
                         height, entry.width, entry.height);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = entry.format == TextureFormat::Alpha8;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels);
    // The upload wrote level 0 only; without this, a page drawn small would still show the old
    // texels from the other levels.
    if (entry.mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void GlQuadRenderer::DestroyTexture(TextureHandle texture) {
    auto it = _textures.find(texture.id);
    if (it == _textures.end())
        return;
    // An adopted texture is only forgotten: its handle stops working, but the GL texture lives on
    // with its owner.
    if (it->second.owned)
        glDeleteTextures(1, &it->second.texture);
    _textures.erase(it);
}

TextureHandle GlQuadRenderer::Adopt(GLuint texture, int width, int height) {
    const std::uint32_t id = _nextId++;
    _textures.emplace(id, Entry{texture, width, height, TextureFormat::Rgba8, false});
    return {id};
}

GLuint GlQuadRenderer::Texture(TextureHandle handle) const {
    auto it = _textures.find(handle.id);
    return it != _textures.end() ? it->second.texture : _white;
}

glm::ivec2 GlQuadRenderer::TextureSize(TextureHandle handle) const {
    auto it = _textures.find(handle.id);
    // An unknown handle reports 1x1, the size of the white texture that Texture returns for it, so
    // a division by the size stays valid.
    return it != _textures.end() ? glm::ivec2(it->second.width, it->second.height) : glm::ivec2(1);
}

int GlQuadRenderer::Flush(glm::ivec2 screenSize) {
    const std::size_t quads = _quads.QuadCount();
    if (quads == 0)
        return 0;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto& vertices = _quads.Vertices();
    // Growth at least doubles: a buffer for 400 vertices that needs 404 goes to 800, so a slowly
    // rising count seldom reallocates. New storage drops the old contents, which does no harm as
    // the whole list is uploaded next.
    if (vertices.size() > _vertexCapacity) {
        _vertexCapacity = std::max(vertices.size(), _vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity * sizeof(QuadVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                    vertices.data());
    // The indices depend only on a quad's position in the list, so they are rebuilt on growth
    // alone. Quad 1 starts at vertex 4 and gives 4, 5, 6 and 4, 6, 7: two triangles sharing a
    // diagonal. The upload goes to the index buffer recorded in the vertex array bound above.
    if (quads > _indexCapacity) {
        _indexCapacity = std::max(quads, _indexCapacity * 2);
        std::vector<std::uint32_t> indices(_indexCapacity * 6);
        for (std::uint32_t q = 0; q < _indexCapacity; ++q) {
            const std::uint32_t b = q * 4;
            const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(std::begin(quad), std::end(quad), indices.begin() + q * 6);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so an opaque target stays opaque: source 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program->Use();
    _program->Set("uScreenSize", glm::vec2(std::max(screenSize.x, 1), std::max(screenSize.y, 1)));
    _program->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    for (const QuadList::Run& run : _quads.Runs()) {
        if (run.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error that would leave the previous run's box in force; a
            // size of 0 clips the run away entirely.
            glScissor(run.scissor->x, run.scissor->y, std::max(run.scissor->width, 0),
                      std::max(run.scissor->height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Texture(run.texture));
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        ++calls;
    }
    // A scissor or a closed depth mask left on would also restrict the next glClear. Depth testing
    // stays off.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace Engine
