#pragma once
// The game in a window: SDL2 + OpenGL 3.3, the frame loop at the real frame time, sound
// through SDL_mixer, optionally driven by a window script (tests, benchmarks).
#include <string>

#include "app/Game.h"

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true;
    std::string script;         // a window script (app/WindowScript.h)
    std::string screenshotDir;  // where the script's screenshots go
    std::string frameReport;    // a file for start-up time, frame times and memory
    long long frames = -1;      // stop after this many frames
};

// Returns the exit status: 0, 1 (a script check failed), 2 (the first scene or the script
// refused). When no window can open it returns kNoWindow with the reason in `why`, and the
// caller runs headless.
int runWindowed(const GameOptions& game, const std::string& firstScene, const WindowOptions& window, std::string& why);

inline constexpr int kNoWindow = -1;
