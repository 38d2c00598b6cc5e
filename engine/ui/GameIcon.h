#pragma once
// The game's icon, drawn with its own sprite art (a house on a round tile, a heart beside it)
// and painted on the CPU, so a build makes it without a display or a downloaded picture.
#include "engine/render/Screenshot.h"

// A square RGBA picture of `size` pixels a side, transparent around the tile.
Pixels drawGameIcon(int size);
