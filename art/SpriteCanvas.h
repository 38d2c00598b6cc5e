#pragma once
// What the sprite pictures are drawn on: a rectangle of a draw list, tinted by the image's
// colour. Shared by the files of pictures; not for use outside engine/ui.
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

namespace SpriteArt {
constexpr float kPi = std::numbers::pi_v<float>;

struct Canvas {
    ImDrawList* dl;
    ImVec2 min, max;
    ImVec4 tint;
    ImFont* font;
    bool greyed;
    float w() const { return max.x - min.x; }
    float h() const { return max.y - min.y; }
    ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    float side() const { return std::min(w(), h()); }
    float rounding() const { return side() * 0.18f; }
    // A colour of the art, multiplied by the image's tint.
    ImU32 col(float r, float g, float b, float a = 1) const {
        if (greyed) r = g = b = 0.3f * r + 0.59f * g + 0.11f * b;
        return ImGui::ColorConvertFloat4ToU32({r * tint.x, g * tint.y, b * tint.z, a * tint.w});
    }
    ImU32 white(float shade = 1, float a = 1) const { return col(shade, shade, shade, a); }
    ImVec2 at(float fx, float fy) const { return {min.x + w() * fx, min.y + h() * fy}; }
    // A point in the centred square, -1…1 on both axes.
    ImVec2 sq(float x, float y) const {
        ImVec2 c = centre();
        float r = side() * 0.5f;
        return {c.x + x * r, c.y + y * r};
    }
};

// Shapes in the centred square's -1…1 units, in a colour of the art.
struct Rgb {
    float r, g, b;
};
inline ImU32 col(const Canvas& c, Rgb k, float a = 1) { return c.col(k.r, k.g, k.b, a); }
inline void box(const Canvas& c, float x0, float y0, float x1, float y1, Rgb k, float round = 0) {
    c.dl->AddRectFilled(c.sq(x0, y0), c.sq(x1, y1), col(c, k), c.side() * 0.5f * round);
}
inline void disc(const Canvas& c, float x, float y, float r, Rgb k, float a = 1) {
    c.dl->AddCircleFilled(c.sq(x, y), c.side() * 0.5f * r, col(c, k, a), 32);
}
inline void poly(const Canvas& c, std::initializer_list<ImVec2> pts, Rgb k) {
    std::vector<ImVec2> at;
    for (ImVec2 p : pts) at.push_back(c.sq(p.x, p.y));
    c.dl->AddConvexPolyFilled(at.data(), static_cast<int>(at.size()), col(c, k));
}
inline void line(const Canvas& c, float x0, float y0, float x1, float y1, float width, Rgb k) {
    c.dl->AddLine(c.sq(x0, y0), c.sq(x1, y1), col(c, k), c.side() * 0.5f * width);
}

using Art = std::function<void(const Canvas&)>;
using ArtTable = std::unordered_map<std::string, Art>;

// A regular polygon about the centre, its first corner at `turn` radians.
void regular(const Canvas& c, int corners, float radius, float turn, ImU32 colour);
void ellipse(const Canvas& c, ImVec2 ctr, float rx, float ry, ImU32 colour);
// A tile with a darker lip along the bottom and a soft shine along the top.
void tile(const Canvas& c, float r0, float g0, float b0);

// The mini-games' pictures: quiz colours, kitchen, shop and bath items, dance buttons.
const ArtTable& miniGameArt();
// A level select tile: "level1" … "level12" with a picture of the level, any other number
// with the number alone.
void levelIcon(const Canvas& c, int level);
const ArtTable& levelArt();
// Centred text in the canvas, `fy` down its height.
void centredText(const Canvas& c, const char* text, float size, ImU32 colour, ImVec2 shadow = {0, 0}, float fy = 0.5f);
}  // namespace SpriteArt
