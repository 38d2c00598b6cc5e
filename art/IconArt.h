#pragma once
// The game's icon: a house on a round tile, a heart beside it, in the game's own sprites.
#include "engine/art/ArtCanvas.h"

namespace IconArt {
// On a square canvas, transparent around the tile.
void draw(const ArtCanvas& c);
}  // namespace IconArt
