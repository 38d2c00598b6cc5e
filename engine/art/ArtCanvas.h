#pragma once
// What the game's art draws on: a rectangle of the UI's draw list, tinted by the image's colour,
// with the drawing calls the pictures use. The art (art/) sees only this, no Dear ImGui type.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

struct ArtPoint {
    float x = 0, y = 0;
};
struct ArtTint {
    float r = 1, g = 1, b = 1, a = 1;
};
using ArtColour = uint32_t;  // packed RGBA, 8 bits each, as the draw list takes it

class ArtCanvas {
public:
    // `font` for pictures that carry text (none: they leave it out); `greyed` drains the art's own
    // colours to grey (a picture on a button that cannot be pressed).
    ArtCanvas(ImDrawList* dl, ArtPoint lo, ArtPoint hi, ArtTint t, ImFont* font, bool grey = false)
        : min(lo), max(hi), tint(t), greyed(grey), dl_(dl), font_(font) {}
    // The same draw list and font on another rectangle with another tint.
    ArtCanvas within(ArtPoint lo, ArtPoint hi, ArtTint t) const { return {dl_, lo, hi, t, font_, greyed}; }

    ArtPoint min, max;
    ArtTint tint;
    bool greyed;

    float w() const { return max.x - min.x; }
    float h() const { return max.y - min.y; }
    ArtPoint centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    float side() const { return std::min(w(), h()); }
    float rounding() const { return side() * 0.18f; }
    ArtPoint at(float fx, float fy) const { return {min.x + w() * fx, min.y + h() * fy}; }
    // A point in the centred square, -1…1 on both axes.
    ArtPoint sq(float x, float y) const {
        const ArtPoint c = centre();
        const float r = side() * 0.5f;
        return {c.x + x * r, c.y + y * r};
    }
    // A colour of the art, multiplied by the tint (and greyed when the canvas is).
    ArtColour col(float r, float g, float b, float a = 1) const {
        if (greyed) r = g = b = 0.3f * r + 0.59f * g + 0.11f * b;
        return rgba(r * tint.r, g * tint.g, b * tint.b, a * tint.a);
    }
    ArtColour white(float shade = 1, float a = 1) const { return col(shade, shade, shade, a); }
    // A colour as it is, 0…1 each.
    static ArtColour rgba(float r, float g, float b, float a);

    void rectFilled(ArtPoint lo, ArtPoint hi, ArtColour c, float rounding = 0) const;
    void rect(ArtPoint lo, ArtPoint hi, ArtColour c, float rounding, float thickness) const;
    // Corners' colours from the upper left, clockwise.
    void rectFilledMultiColor(ArtPoint lo, ArtPoint hi, ArtColour upperLeft, ArtColour upperRight, ArtColour lowerRight,
                              ArtColour lowerLeft) const;
    void line(ArtPoint a, ArtPoint b, ArtColour c, float thickness = 1) const;
    void triangleFilled(ArtPoint a, ArtPoint b, ArtPoint p, ArtColour c) const;
    // Segments 0: as many as the radius wants.
    void circle(ArtPoint centre, float radius, ArtColour c, int segments = 0, float thickness = 1) const;
    void circleFilled(ArtPoint centre, float radius, ArtColour c, int segments = 0) const;
    void convexPolyFilled(const std::vector<ArtPoint>& points, ArtColour c) const;
    // An arc of the path, then the path stroked and emptied.
    void pathArcTo(ArtPoint centre, float radius, float from, float to, int segments = 0) const;
    void pathStroke(ArtColour c, float thickness) const;

    bool hasFont() const { return font_ != nullptr; }
    ArtPoint textSize(float size, const char* text) const;  // on one line
    void text(float size, ArtPoint at, ArtColour c, const char* text) const;

private:
    ImDrawList* dl_;
    ImFont* font_;
};
