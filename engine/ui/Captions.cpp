/*
 * Turns the run's growing list of played clips into short-lived caption lines. follow reads the
 * list from seen_ onwards, stamps each captioned clip with the time and drops lines that are too
 * old or too many. paint draws what showing still finds fresh, stacked upwards from the bottom
 * edge.
 */
#include "engine/ui/Captions.h"

#include <algorithm>

#include "engine/text/ShownText.h"
#include "engine/ui/UiPainter.h"

const char* Captions::captionOf(const std::string& clip) {
    if (clip == "correct") return "[Chime: right answer]";
    if (clip == "wrong") return "[Buzz: wrong answer]";
    if (clip == "Win") return "[Fanfare: level won]";
    if (clip == "Lose") return "[Sad tune: level lost]";
    if (clip == "TaskSound") return "[Ding: task done]";
    return nullptr;
}

void Captions::follow(const std::vector<std::string>& oneShots, bool on, double now) {
    // A new run's list starts again from nothing.
    if (oneShots.size() < seen_) seen_ = 0;
    // seen_ moves on even while captions are off, so switching them on does not bring up sounds
    // played earlier.
    for (; seen_ < oneShots.size(); ++seen_)
        if (const char* caption = on ? captionOf(oneShots[seen_]) : nullptr) shown_.push_back({caption, now});
    std::erase_if(shown_, [now](const Shown& s) { return now - s.at >= kSeconds; });
    // New lines are added at the back, so the surplus is cut from the front: of five lines the two
    // oldest go.
    if (shown_.size() > kShown) shown_.erase(shown_.begin(), shown_.end() - kShown);
    if (!on) shown_.clear();
}

std::vector<std::string> Captions::showing(double now) const {
    std::vector<std::string> out;
    for (const Shown& s : shown_)
        if (now - s.at < kSeconds) out.push_back(s.text);
    return out;
}

void Captions::paint(ImDrawList* dl, ImFont* font, const LayoutFit& fit, double now) const {
    const std::vector<std::string> lines = showing(now);
    if (!font || lines.empty()) return;
    const float size = kFontSize * shownTextScale() * fit.scale;
    const float lineHeight = size * 1.5f;
    const ImVec2 display{fit.canvas.x * fit.scale, fit.canvas.y * fit.scale};
    float y = display.y - size - lineHeight * static_cast<float>(lines.size());
    for (const std::string& line : lines) {
        // Measured on the translated text, with one text size of padding on each side. A long line
        // is capped so that the box stays one text size away from both screen edges.
        const float width = std::min(display.x - 2 * size, font->CalcTextSizeA(size, 1e9f, 0, shownText(line).c_str()).x + 2 * size);
        const ImVec2 min{(display.x - width) * 0.5f, y}, max{(display.x + width) * 0.5f, y + lineHeight - size * 0.2f};
        dl->AddRectFilled(min, max, IM_COL32(0, 0, 0, 200), size * 0.3f);
        UiPainter::paintText(dl, font, line.c_str(), kFontSize * fit.scale, min, max, IM_COL32(255, 255, 160, 255));
        y += lineHeight;
    }
}
