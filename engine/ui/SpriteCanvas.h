#pragma once
// What the sprite pictures are drawn on: a rectangle of a draw list, tinted by the image's
// colour. Shared by the files of pictures; not for use outside engine/ui.
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <unordered_map>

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

using Art = std::function<void(const Canvas&)>;
using ArtTable = std::unordered_map<std::string, Art>;

// A regular polygon about the centre, its first corner at `turn` radians.
void regular(const Canvas& c, int corners, float radius, float turn, ImU32 colour);
void ellipse(const Canvas& c, ImVec2 ctr, float rx, float ry, ImU32 colour);
// A tile with a darker lip along the bottom and a soft shine along the top.
void tile(const Canvas& c, float r0, float g0, float b0);

// The mini-games' pictures: quiz colours, kitchen, shop and bath items, dance buttons.
const ArtTable& miniGameArt();
}  // namespace SpriteArt
