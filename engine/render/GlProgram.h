#pragma once
// A linked GLSL program. Compile and link errors throw with the driver's message, so a broken
// shader stops the window at start-up with a clear line instead of drawing nothing.
#include "engine/render/Gl.h"

#include <string>

class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* label);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};
