#pragma once
// OpenGL for the renderer, the window and the UI: on the desktop OpenGL 3.3 core through
// libepoxy; in a browser WebGL 2, which is OpenGL ES 3.0. The engine's GL calls keep to what
// both have; the shaders differ only in their first lines, chosen here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gl {
#ifdef __EMSCRIPTEN__
// ES has no default precision for floats in fragment shaders, nor for the shadow and array
// samplers; high precision keeps the depth compare and the fog as on the desktop.
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\nprecision highp sampler2DArray;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif
}  // namespace gl
