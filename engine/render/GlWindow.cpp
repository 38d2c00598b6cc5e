/*
 * Opens the SDL window with its GL context and gives both back in reverse order. Opening runs in a
 * fixed order: video subsystem, attributes, window, context, version check, swap interval; a
 * failure up to the version check returns null with the reason in why. Width and height are
 * reported in drawable pixels, while resizing works in window units, and the two can differ on
 * high-DPI displays.
 */
#include "engine/render/GlWindow.h"

#include <SDL.h>

#include <algorithm>

std::unique_ptr<GlWindow> GlWindow::open(const Options& o, std::string& why) {
    if (!displayNamed()) {
        why = "no display";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    askForContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window larger than the display shows nothing more and costs its whole frame buffer.
    int width = o.width, height = o.height;
    if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    // From here an early return destroys w, whose destructor frees whatever was made so far and
    // leaves the video subsystem.
    auto w = std::unique_ptr<GlWindow>(new GlWindow);
    w->window_ = SDL_CreateWindow("Busy Day", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        why = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        why = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!contextUsable(why)) return nullptr;
    setVsync(o.vsync);
    return w;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts subsystem starts, so this balances the one in open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

void GlWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::setPortrait(bool portrait) {
    if (portrait == portrait_) return;
    portrait_ = portrait;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const bool tall = h > w;
    // A 1280 by 720 window asked for portrait becomes 720 by 1280; one already tall keeps its
    // size.
    if (tall != portrait) SDL_SetWindowSize(window_, h, w);
}
