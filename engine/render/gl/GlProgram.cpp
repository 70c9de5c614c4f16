/*
 * Builds a GL program from two shader sources and sets its uniforms by name. Create deletes the GL
 * objects made so far whenever a step fails and returns the driver's log as an error in the
 * Result. The Set calls find their uniform through the cached Location and write to whichever
 * program is current, so Use has to come first.
 */
#include "engine/render/gl/GlProgram.h"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; at least one zero
    // byte keeps the result a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// On success the caller owns the shader and must delete it; on failure it is deleted here, after
// its log has been read.
Result<GLuint> Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string error = ShaderLog(shader);
        glDeleteShader(shader);
        return Result<GLuint>::Failure(std::move(error));
    }
    return Result<GLuint>::Success(shader);
}

}  // namespace

Result<std::unique_ptr<GlProgram>> GlProgram::Create(std::string_view name, const char* vertexSource,
                                                     const char* fragmentSource) {
    using R = Result<std::unique_ptr<GlProgram>>;
    const auto compiledVertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!compiledVertex)
        return R::Failure(
            fmt::format("shader \"{0}\": vertex stage does not compile: {1}", name, compiledVertex.Error()));
    const GLuint vertex = compiledVertex.Value();
    const auto compiledFragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!compiledFragment) {
        // The vertex stage has already compiled and would otherwise leak.
        glDeleteShader(vertex);
        return R::Failure(fmt::format("shader \"{0}\": fragment stage does not compile: {1}", name,
                                      compiledFragment.Error()));
    }
    const GLuint fragment = compiledFragment.Value();
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this can
    // precede the link check and serve both outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string error = ProgramLog(program);
        glDeleteProgram(program);
        return R::Failure(fmt::format("shader \"{0}\" does not link: {1}", name, error));
    }
    return R::Success(std::make_unique<GlProgram>(program));
}

GlProgram::~GlProgram() {
    if (_program != 0)
        glDeleteProgram(_program);
}

GLint GlProgram::Location(const char* uniform) {
    // Compares the text, not the pointer, so equal names from different places share an entry.
    for (const auto& entry : _locations) {
        if (entry.first == uniform)
            return entry.second;
    }
    const GLint location = glGetUniformLocation(_program, uniform);
    // A name the program lacks is cached as -1 too, and GL silently ignores writes to that
    // location.
    _locations.emplace_back(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, const glm::vec2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::mat4& value) {
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Engine
