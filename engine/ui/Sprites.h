#pragma once
// The sprites of the game's art catalogue on a Dear ImGui draw list. A name the catalogue does
// not know draws a plain rounded panel and is reported once on stderr.
#include <imgui.h>

#include <string>

#include "engine/art/ArtCatalogue.h"

class Sprites {
public:
    explicit Sprites(const ArtCatalogue& art) : art_(art) {}
    // Draws the sprite into [min, max] of the draw list, multiplied by `tint`; `font` for sprites
    // that carry text; `greyed` drains the art's own colours to grey (a picture on a button that
    // cannot be pressed). False for a name the art does not know.
    bool draw(ImDrawList* dl, const std::string& name, ImVec2 min, ImVec2 max, ImVec4 tint, ImFont* font, bool greyed = false) const;

private:
    const ArtCatalogue& art_;
};
