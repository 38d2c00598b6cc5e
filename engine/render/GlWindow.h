#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context whose functions libepoxy loads, or in
// a browser the page's canvas with WebGL 2 (the context each asks for and accepts is in
// GlWindowDesktop.cpp and GlWindowWeb.cpp). Landscape by default; a portrait request stands the
// window upright.
#include <memory>
#include <string>

struct SDL_Window;

class GlWindow {
public:
    struct Options {
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool vsync = true;
    };
    // Null, with the reason in `why`, when there is no display or no OpenGL 3.3 (WebGL 2).
    static std::unique_ptr<GlWindow> open(const Options& options, std::string& why);
    // Quick check before SDL is asked: an X11 or Wayland display is named in the environment
    // (a browser page always has its canvas).
    static bool displayNamed();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    int width() const;   // drawable pixels
    int height() const;
    void swap();
    void toggleFullscreen();
    bool fullscreen() const;
    // Portrait swaps a landscape window's sides (and back); fullscreen windows keep the screen.
    void setPortrait(bool portrait);
    bool portrait() const { return portrait_; }

private:
    GlWindow() = default;
    static void askForContext();                  // SDL's attributes of the context wanted
    static bool contextUsable(std::string& why);  // the one made: its version
    static void setVsync(bool vsync);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool portrait_ = false;
};
