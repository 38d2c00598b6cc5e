#pragma once
// The game's sprites, drawn in code as vector shapes (they stay sharp at any window size).
// Scene data names them in an Image's `sprite`:
//   panels and buttons  "panel", "popup", "timer_panel", "button", "white", "round", "swatch",
//                       "dropdown", "dropdown_list", "objective_item"
//   bars                "bar", "bar_back", "bar_fill"
//   backdrops           "menu_background", "levelselect_background", "loading_background"
//   level select        "level1" … "level12" (a tile of its time of day with a picture of the
//                       level and its number; higher numbers: the number alone), "level_frame"
//                       (a tile), "lock" (a locked tile), "sun", "moon" (LevelIconArt.cpp)
//   shapes              "circle", "square", "rectangle", "triangle", "pentagon", "hexagon",
//                       "star", "heart", "diamond"
//   icons               "pause", "play", "close", "home", "restart", "next", "back", "arrow",
//                       "check", "checkmark", "ad", "minimap"
//   sticks              "stick_base", "joystick", "stick_knob"
//   mini-games          "paint", kitchen, shop and bath items, dance buttons (MiniGameArt.cpp)
// Every sprite is multiplied by the image's colour. An image with no sprite is a plain
// rectangle of its colour (a dimmer behind a popup, a flat panel); the engine draws a name the
// art does not know as a plain rounded panel and reports it once on stderr.
#include <string>

#include "engine/art/ArtCanvas.h"

namespace SpriteArt {
// Draws the sprite filling the canvas; false, drawing nothing, for a name it does not know.
bool draw(const ArtCanvas& c, const std::string& name);
}  // namespace SpriteArt
