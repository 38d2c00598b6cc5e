#pragma once
// The game's icon, drawn by its art catalogue and painted on the CPU, so a build makes it
// without a display or a downloaded picture.
#include "engine/art/ArtCatalogue.h"
#include "engine/render/Screenshot.h"

// A square RGBA picture of `size` pixels a side, transparent around the icon.
Pixels drawGameIcon(const ArtCatalogue& art, int size);
