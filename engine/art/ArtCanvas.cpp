/*
 * Draws two-dimensional shapes and text by passing each call on to a Dear ImGui draw list, with
 * points converted to ImVec2 on the way. Most calls stand alone, but an arc is built up as a path
 * and appears only once pathStroke is called.
 */
#include "engine/art/ArtCanvas.h"

#include <imgui.h>

namespace {
ImVec2 v(ArtPoint p) { return {p.x, p.y}; }
}  // namespace

// Channels are clamped to 0…1 and rounded to 8 bits each: 0.5 becomes 128.
ArtColour ArtCanvas::rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32({r, g, b, a}); }

void ArtCanvas::rectFilled(ArtPoint lo, ArtPoint hi, ArtColour c, float round) const { dl_->AddRectFilled(v(lo), v(hi), c, round); }

void ArtCanvas::rect(ArtPoint lo, ArtPoint hi, ArtColour c, float round, float thickness) const {
    dl_->AddRect(v(lo), v(hi), c, round, 0, thickness);
}

void ArtCanvas::rectFilledMultiColor(ArtPoint lo, ArtPoint hi, ArtColour upperLeft, ArtColour upperRight, ArtColour lowerRight,
                                     ArtColour lowerLeft) const {
    dl_->AddRectFilledMultiColor(v(lo), v(hi), upperLeft, upperRight, lowerRight, lowerLeft);
}

void ArtCanvas::line(ArtPoint a, ArtPoint b, ArtColour c, float thickness) const { dl_->AddLine(v(a), v(b), c, thickness); }

void ArtCanvas::triangleFilled(ArtPoint a, ArtPoint b, ArtPoint p, ArtColour c) const { dl_->AddTriangleFilled(v(a), v(b), v(p), c); }

void ArtCanvas::circle(ArtPoint centre, float radius, ArtColour c, int segments, float thickness) const {
    dl_->AddCircle(v(centre), radius, c, segments, thickness);
}

void ArtCanvas::circleFilled(ArtPoint centre, float radius, ArtColour c, int segments) const {
    dl_->AddCircleFilled(v(centre), radius, c, segments);
}

// The outline must be convex, since the fill fans out from one corner; fewer than three points
// draw nothing.
void ArtCanvas::convexPolyFilled(const std::vector<ArtPoint>& points, ArtColour c) const {
    std::vector<ImVec2> at;
    at.reserve(points.size());
    for (ArtPoint p : points) at.push_back(v(p));
    dl_->AddConvexPolyFilled(at.data(), static_cast<int>(at.size()), c);
}

// Angles are in radians and grow clockwise on screen, because y points down. Points join whatever
// path is already pending.
void ArtCanvas::pathArcTo(ArtPoint centre, float radius, float from, float to, int segments) const {
    dl_->PathArcTo(v(centre), radius, from, to, segments);
}

// Flags 0 leave the path open; stroking also empties it for the next one.
void ArtCanvas::pathStroke(ArtColour c, float thickness) const { dl_->PathStroke(c, 0, thickness); }

// The huge width limit and wrap width 0 mean lines break only at newlines.
ArtPoint ArtCanvas::textSize(float size, const char* text) const {
    const ImVec2 e = font_->CalcTextSizeA(size, 1e9f, 0, text);
    return {e.x, e.y};
}

void ArtCanvas::text(float size, ArtPoint at, ArtColour c, const char* text) const { dl_->AddText(font_, size, v(at), c, text); }
