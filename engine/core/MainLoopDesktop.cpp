#include "engine/core/MainLoop.h"

// The caller paces its own frames (vsync, or its wait for the display).
int runMainLoop(Pacing, std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

bool displayPacesLoop() { return false; }

int leaveMain(int status) { return status; }
