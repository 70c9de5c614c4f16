#pragma once

#include "engine/core/Result.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A linked GLSL program. Uniform locations are looked up once and cached by name. Needs the GL
// context current; deletes the program when destroyed.
class GlProgram {
public:
    // Compiles and links; the error names the program and carries the driver's log.
    static Result<std::unique_ptr<GlProgram>> Create(std::string_view name, const char* vertexSource,
                                                     const char* fragmentSource);

    explicit GlProgram(GLuint program) : _program(program) {}
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    GLuint _program = 0;
    // Few uniforms per program: a flat list searched by name costs less than hashing, and a hit
    // never allocates.
    std::vector<std::pair<std::string, GLint>> _locations;
};

}  // namespace Engine
