#pragma once
// The headless run of the game without a script: its own flow from the first scene, at the
// fixed frame time, each scene change printed beside the game's log.
#include <string>

#include "app/Game.h"

// With a frame count, runs that many frames. Without one (frames < 0) it runs until the main
// menu has shown for a second, and at most kHeadlessFrameCap frames. Returns 0, or 2 when the
// first scene is refused; stops early when the game asks to quit.
int runHeadless(const GameOptions& options, const std::string& firstScene, long long frames);

inline constexpr long long kHeadlessFrameCap = 1200;
