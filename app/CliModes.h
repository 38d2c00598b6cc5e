#pragma once
// One function a mode of busyday, each given the parsed command line; each returns the exit
// status of the run.
#include "app/CliOptions.h"

// --play FILE…: each script a fresh headless run.
int playtestMode(const CliOptions& o);
// --autoplay: the levels won from the menu, in a window when one opens, else headless.
int autoplayMode(CliOptions o);
// --replay FILE: a recorded run played back, in a window unless --headless or none opens.
int replayMode(CliOptions o);
// check [DIR…]: the level checker's findings, one line each; 1 on an error.
int checkMode(const CliOptions& o);
// Otherwise the game itself: in a window when there is a display, else headless.
int playMode(CliOptions o);
