#pragma once
// Who runs the game's frames. On the desktop the loop runs here, frame after frame, and this
// returns the run's exit status. A browser page must be given back control between frames:
// there this returns kLoopInPage at once and the page calls `frame` (MainLoopWeb.cpp), so
// whatever the calls use must be owned by them, not by the caller's stack. When `frame` says
// to stop, `finish` gives the exit status (in a browser it ends the program with it).
#include <functional>

enum class Pacing {
    Display,  // a frame each time the display shows one (a window)
    Fastest,  // as fast as frames can be run (fixed frame times: headless runs, the autoplay)
};

int runMainLoop(Pacing pacing, std::function<bool()> frame, std::function<int()> finish);

inline constexpr int kLoopInPage = -2;

// Where the display paces the loop's frames itself (a browser page's display callback), so a
// window need not wait for it.
bool displayPacesLoop();
// What main returns for a run's status: in a browser a loop that runs on in the page keeps the
// program alive, and any other status ends it there, so the page learns the game has stopped.
int leaveMain(int status);
