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
// rectangle of its colour (a dimmer behind a popup, a flat panel). Unknown names draw a plain
// rounded panel and are reported once on stderr.
#include <imgui.h>

#include <string>

namespace SpriteArt {
// Draws the sprite into [min, max] of the draw list; `font` for sprites that carry text;
// `greyed` drains the art's own colours to grey (a picture on a button that cannot be pressed).
// Returns false for a name it does not know (after drawing the fallback panel).
bool draw(ImDrawList* dl, const std::string& name, ImVec2 min, ImVec2 max, ImVec4 tint, ImFont* font, bool greyed = false);
bool known(const std::string& name);
}  // namespace SpriteArt
