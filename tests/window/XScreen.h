#pragma once
// What an X server shows: a part of its screen, read back from outside the game. Xlib's names
// (Time, Visual, Bool) clash with the project's, so they stay in XScreen.cpp.
#include <string>

#include "engine/render/Screenshot.h"

// The RGB pixels of the rectangle at left, top on display `name`'s screen; empty when the
// display or the rectangle cannot be read.
Pixels shownOnScreen(const std::string& name, int left, int top, int width, int height);
