// A browser's context: WebGL 2 (OpenGL ES 3.0) on the page's canvas, which the page sizes.
#include <SDL.h>

#include "engine/render/Gl.h"
#include "engine/render/GlWindow.h"

bool GlWindow::displayNamed() { return true; }

void GlWindow::askForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

bool GlWindow::contextUsable(std::string& why) {
    // SDL falls back to WebGL 1 where 2 is missing; the renderer's shaders need ES 3.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::string(version).find("OpenGL ES 3") != std::string::npos) return true;
    why = std::string("no WebGL 2 (") + (version ? version : "no GL version") + ")";
    return false;
}

// The browser draws a frame each time the display refreshes; there is no swap interval to set.
void GlWindow::setVsync(bool) {}
