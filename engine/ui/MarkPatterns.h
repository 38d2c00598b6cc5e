#pragma once
// Draws a colour's pattern (ColourMark) in a dark ink over the middle of a picture: a square of
// kShare of the picture's shorter side, small enough to lie inside a round or pointed shape.
#include <imgui.h>

#include "platform/ui/ColourMark.h"

inline constexpr float kMarkShare = 0.4f;

void paintMarkPattern(ImDrawList* dl, MarkPattern pattern, ImVec2 min, ImVec2 max);
