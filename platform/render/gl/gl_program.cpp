/*
 * Turns a pair of GLSL sources into a linked program that is deleted along with its GlProgram.
 * build() is the only way to get one and returns null when compiling or linking fails, so an
 * existing GlProgram holds a linked program.
 */
#include "platform/render/gl/gl_program.hpp"

#include <GLES3/gl3.h>

#include "platform/core/log.hpp"

namespace platform {
namespace {

// Returns 0 on failure, a name GL never gives to a shader.
unsigned compile(const std::string& name, GLenum type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::error("renderer: the " + name + " shader does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(const std::string& name, const char* vertex,
                                            const char* fragment) {
    const unsigned vs = compile(name, GL_VERTEX_SHADER, vertex);
    const unsigned fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    // Both stages are compiled before this test, so one run logs the errors of both; whichever did
    // compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes when the program does, so this
    // covers a failed link as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log::error("renderer: the " + name + " program does not link: " + info);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

// Gives -1 for a name that is not an active uniform; the glUniform calls ignore that location.
int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace platform
