#pragma once
// The game in a window: SDL2 + OpenGL 3.3, the frame loop at the real frame time, sound
// through SDL_mixer, optionally driven by a window script (tests, benchmarks).
#include <memory>
#include <string>
#include <vector>

#include "app/session/Game.h"
#include "app/session/RecordingReader.h"

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true;
    std::string script;         // a window script (app/WindowScript.h)
    std::string screenshotDir;  // where the script's screenshots go
    std::string frameReport;    // a file for start-up time, frame times and memory
    long long frames = -1;      // stop after this many frames
    std::string record;         // the recording of the run (--record, else the data folder's)
    bool recordAsked = false;   // --record: a recording that cannot be written stops the start
    std::shared_ptr<RecordingReader> replay;  // play this back instead of taking the player's input
    const std::vector<int>* autoplay = nullptr;  // or let the autoplay play these levels
};

// Returns the exit status: 0, 1 (a script check failed, a replay went another way, the
// autoplay did not win every level, or a recording asked for with --record could not be
// written whole), 2 (the first scene, the script or a replay's file refused), 3 (the game
// stopped on an error it cannot go on from; like a refused first scene, it says where the
// recording of the run was saved). When no
// window can open it returns kNoWindow with the reason in `why`, and the caller runs headless.
// In a browser the page runs the frames: it returns kLoopInPage (engine/core/MainLoop.h) once
// they start, and the status ends the program when they stop.
int runWindowed(const GameOptions& game, const std::string& firstScene, const WindowOptions& window, std::string& why);

inline constexpr int kNoWindow = -1;
// The recording a window run keeps in the data folder, replaced by each run.
inline constexpr const char* kWindowRecording = "busyday.rec";
