/*
 * Draws a pattern as translucent shapes on an ImGui draw list, with nearly every length taken from
 * the side of one centred square, so it grows and shrinks with the picture.
 */
#include "engine/ui/MarkPatterns.h"

#include <algorithm>

void paintMarkPattern(ImDrawList* dl, MarkPattern pattern, ImVec2 min, ImVec2 max) {
    const float side = std::min(max.x - min.x, max.y - min.y) * kMarkShare;
    // An empty or inverted rectangle draws nothing, and leaves before a clip is pushed.
    if (side <= 0) return;
    const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const ImVec2 a{c.x - side * 0.5f, c.y - side * 0.5f}, b{c.x + side * 0.5f, c.y + side * 0.5f};
    const ImU32 ink = IM_COL32(20, 20, 30, 210);
    // A side of 100 gives a width of 9, while 10 would give 0.9 and is raised to 1.5.
    const float line = std::max(1.5f, side * 0.09f);
    const float step = side / 4;
    dl->PushClipRect(a, b, true);
    switch (pattern) {
    case MarkPattern::Stripes:
        // Each stripe fills the middle half of its quarter: with a side of 40, the first runs from
        // 2.5 to 7.5.
        for (int i = 0; i < 4; ++i) dl->AddRectFilled({a.x, a.y + step * (i + 0.25f)}, {b.x, a.y + step * (i + 0.75f)}, ink);
        break;
    case MarkPattern::Dots:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) dl->AddCircleFilled({a.x + side * (i + 0.5f) / 3, a.y + side * (j + 0.5f) / 3}, side * 0.1f, ink);
        break;
    case MarkPattern::Checks:
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i + j) % 2 == 0) dl->AddRectFilled({a.x + step * i, a.y + step * j}, {a.x + step * (i + 1), a.y + step * (j + 1)}, ink);
        break;
    case MarkPattern::Diagonals:
        // The lines start from a full side left of the square up to its right edge, and the clip
        // cuts off what lies outside.
        for (int i = -4; i <= 4; ++i) dl->AddLine({a.x + step * i, b.y}, {a.x + step * i + side, a.y}, ink, line);
        break;
    case MarkPattern::Rings:
        dl->AddCircle(c, side * 0.45f, ink, 0, line);
        dl->AddCircle(c, side * 0.25f, ink, 0, line);
        break;
    case MarkPattern::Cross:
        dl->AddLine(a, b, ink, line * 1.6f);
        dl->AddLine({a.x, b.y}, {b.x, a.y}, ink, line * 1.6f);
        break;
    }
    dl->PopClipRect();
}
