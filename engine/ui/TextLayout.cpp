/*
 * Breaks a text greedily into lines at one size, measures them, and repeats the whole setting at
 * smaller sizes until the block fits the box. When no size fits, the caller still gets the
 * smallest setting, with fits false.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace {
constexpr int kSteps = 10;  // from the size asked for down to the smallest

TextLayout setAt(ImFont* font, const std::string& text, float size, float width) {
    TextLayout out;
    out.size = size;
    const char* const end = text.data() + text.size();
    for (const char* s = text.data(); s < end;) {
        const char* nl = std::find(s, end, '\n');
        const char* wrap = std::min(font->CalcWordWrapPositionA(size / font->FontSize, s, nl, width), nl);
        // ImGui breaks a word wider than the line inside it: here it stays whole (and overflows).
        if (wrap == s || (wrap < nl && *wrap != ' ' && wrap[-1] != ' ')) wrap = std::find(wrap == s ? s + 1 : wrap, nl, ' ');
        // Trailing spaces are cut before measuring, or a centred line would sit left of the
        // middle.
        const char* last = wrap;
        while (last > s && last[-1] == ' ') --last;
        const float w = font->CalcTextSizeA(size, 1e9f, 0, s, last).x;
        out.lines.push_back({std::string(s, last), w});
        out.extent.x = std::max(out.extent.x, w);
        if (w > width + 0.5f) out.fits = false;
        s = wrap;
        while (s < nl && *s == ' ') ++s;
        if (s == nl && nl < end) ++s;
    }
    out.extent.y = size * static_cast<float>(out.lines.size());
    return out;
}
}  // namespace

TextLayout TextLayout::of(ImFont* font, const std::string& text, float size, ImVec2 box) {
    const float width = std::max(1.0f, box.x);
    TextLayout set;
    for (int step = 0; step <= kSteps; ++step) {
        // A size of 40 is tried at 40, 38, 36 and so on down to 20.
        const float at = size * (1 - (1 - kSmallest) * static_cast<float>(step) / kSteps);
        set = setAt(font, text, at, width);
        set.fits = set.fits && set.extent.y <= box.y + 0.5f;
        if (set.fits) break;
    }
    return set;
}
