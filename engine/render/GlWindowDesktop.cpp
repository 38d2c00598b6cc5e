// The desktop's context: OpenGL 3.3 core, its functions loaded by libepoxy.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/render/GlWindow.h"

// A variable that is set but empty counts as naming no display.
bool GlWindow::displayNamed() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

void GlWindow::askForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool GlWindow::contextUsable(std::string& why) {
    // epoxy_gl_version gives ten times the major version plus the minor, so 3.3 is 33, and 31 is
    // reported as 3.1.
    if (epoxy_gl_version() >= 33) return true;
    why = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) + " is below 3.3";
    return false;
}

// The swap interval applies to the current context, so one must exist first.
void GlWindow::setVsync(bool vsync) { SDL_GL_SetSwapInterval(vsync ? 1 : 0); }
