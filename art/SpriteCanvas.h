#pragma once
// What the sprite pictures are drawn with: the canvas the engine hands the catalogue, and shapes
// in its centred square. Shared by the files of pictures; not for use outside art/.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/art/ArtCanvas.h"

namespace SpriteArt {
constexpr float kPi = std::numbers::pi_v<float>;

using Canvas = ArtCanvas;

// Shapes in the centred square's -1…1 units, in a colour of the art.
struct Rgb {
    float r, g, b;
};
inline ArtColour col(const Canvas& c, Rgb k, float a = 1) { return c.col(k.r, k.g, k.b, a); }
inline void box(const Canvas& c, float x0, float y0, float x1, float y1, Rgb k, float round = 0) {
    c.rectFilled(c.sq(x0, y0), c.sq(x1, y1), col(c, k), c.side() * 0.5f * round);
}
inline void disc(const Canvas& c, float x, float y, float r, Rgb k, float a = 1) {
    c.circleFilled(c.sq(x, y), c.side() * 0.5f * r, col(c, k, a), 32);
}
inline void poly(const Canvas& c, std::initializer_list<ArtPoint> pts, Rgb k) {
    std::vector<ArtPoint> at;
    for (ArtPoint p : pts) at.push_back(c.sq(p.x, p.y));
    c.convexPolyFilled(at, col(c, k));
}
inline void line(const Canvas& c, float x0, float y0, float x1, float y1, float width, Rgb k) {
    c.line(c.sq(x0, y0), c.sq(x1, y1), col(c, k), c.side() * 0.5f * width);
}

using Art = std::function<void(const Canvas&)>;
using ArtTable = std::unordered_map<std::string, Art>;

// A regular polygon about the centre, its first corner at `turn` radians.
void regular(const Canvas& c, int corners, float radius, float turn, ArtColour colour);
void ellipse(const Canvas& c, ArtPoint ctr, float rx, float ry, ArtColour colour);
// A tile with a darker lip along the bottom and a soft shine along the top.
void tile(const Canvas& c, float r0, float g0, float b0);

// The mini-games' pictures: quiz colours, kitchen, shop and bath items, dance buttons.
const ArtTable& miniGameArt();
// A level select tile: "level1" … "level12" with a picture of the level, any other number
// with the number alone.
void levelIcon(const Canvas& c, int level);
const ArtTable& levelArt();
// Centred text in the canvas, `fy` down its height.
void centredText(const Canvas& c, const char* text, float size, ArtColour colour, ArtPoint shadow = {0, 0}, float fy = 0.5f);
}  // namespace SpriteArt
