#pragma once
// The UI's font: DejaVu Sans Bold, from the system's fonts (the web page preloads the same
// file), with the letters its atlas holds: Latin with its accents (every text of the string
// tables, and names and messages in scene data) and the dashes, quotes and ellipsis.
#include <imgui.h>

// Glyphs are drawn from this size and scaled to each text's size.
inline constexpr float kUiFontPixels = 48;

// The first font file of the known places that is there; null when none is.
const char* uiFontFile();
const ImWchar* uiGlyphRanges();
