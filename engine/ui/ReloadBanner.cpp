#include "engine/ui/ReloadBanner.h"

#include <algorithm>
#include <cfloat>

void ReloadBanner::paint(ImDrawList* dl, ImFont* font, ImVec2 display) {
    const std::string& error = reload_.error();
    if (error.empty()) return;
    const std::string line = "Not reloaded: " + error;
    // A long line gets smaller type rather than a second line, down to what can still be read.
    float size = std::clamp(display.y / 40, 12.0f, 28.0f);
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
    if (width > display.x - size) size = std::max(12.0f, size * (display.x - size) / width);
    const float height = size * 1.6f;
    dl->AddRectFilled({0, 0}, {display.x, height}, IM_COL32(120, 20, 24, 230));
    const ImVec4 clip{size * 0.5f, 0, display.x - size * 0.5f, height};
    dl->AddText(font, size, {size * 0.5f, (height - size) / 2}, IM_COL32(255, 235, 220, 255), line.c_str(), nullptr, 0, &clip);
}
