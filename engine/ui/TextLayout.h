#pragma once
// How a text is set in its rectangle: broken into lines at spaces (and at its own line breaks),
// each line as wide as the rectangle at most, the lines no taller than it together. A text
// that does not fit so at its size is set smaller, step by step, down to kSmallest of it;
// a word is never cut.
#include <imgui.h>

#include <string>
#include <vector>

struct TextLayout {
    static constexpr float kSmallest = 0.5f;  // of the size asked for

    struct Line {
        std::string text;
        float width = 0;
    };
    float size = 0;  // the letters' height as set
    std::vector<Line> lines;
    ImVec2 extent{0, 0};  // the block's width and height
    bool fits = true;     // within the rectangle, even if smaller than asked

    static TextLayout of(ImFont* font, const std::string& text, float size, ImVec2 box);
};
