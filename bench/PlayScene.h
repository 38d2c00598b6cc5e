#pragma once
// The play scene "1" opened on level 1, as the loading screen leaves it, then run for a number
// of frames: the starting point of the benchmarks that measure a level in play.
#include "app/session/Game.h"

// Throws when the scene is refused.
void openPlayScene(Game& game, int frames);
