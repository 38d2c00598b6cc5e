#pragma once
// The game's art catalogue: what the session hands the engine to draw and play.
#include "engine/art/ArtCatalogue.h"

const ArtCatalogue& gameArt();
