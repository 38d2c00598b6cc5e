/*
 * Builds a GL program from two shader sources, with this GL's header put before each, and owns its
 * id until destruction. A stage that fails to compile, or a failed link, throws with the driver's
 * log, so a constructed object holds a linked program. A GL context must be current throughout, in
 * the destructor too.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>

namespace {
// Each source starts after the version line (and, in a browser, the precisions) of this GL.
GLuint compile(GLenum kind, const char* source, const std::string& label) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {gl::kShaderHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        glDeleteShader(s);
        throw std::runtime_error(label + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + buf);
    }
    return s;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* label) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    } catch (...) {
        // No destructor runs when a constructor throws, so the vertex shader is freed here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(id_, sizeof buf, nullptr, buf);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string(label) + " program: " + buf);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }
