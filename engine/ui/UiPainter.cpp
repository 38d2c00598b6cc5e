/*
 * Turns the collected widgets into draw-list calls in the frame's order, so a later widget covers
 * an earlier one. A widget's layout rectangle is first mapped to window pixels with its pulse,
 * then its picture, pattern, stick knob, focus ring and text are laid on in that order. Expanded
 * dropdown lists follow in a second pass, and the faders come last, over the whole display. Toasts
 * are a separate call that needs the frame to find a free spot. The painter keeps no state between
 * frames: hover, press, focus and time come in through the look.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/text/ShownText.h"
#include "engine/ui/MarkPatterns.h"
#include "engine/ui/TextLayout.h"

namespace {
const char* const kKnobSprite = "stick_knob";

ImVec4 toImGui(const Color& c) { return {c.r, c.g, c.b, c.a}; }

struct Placed {
    ImVec2 min, max;
    float scale;  // layout units to pixels, the pulse included
};

// The pulse swings between 0.94 and 1.06 of the size, 1.2 times a second. It scales about the
// highlight's centre rather than the widget's own, so a button and the label inside it grow as
// one: at the peak, a widget whose middle lies 100 units right of that centre is moved to 106.
Placed place(const LayoutRect& r, const UiWidget& w, const LayoutFit& fit, double time) {
    LayoutRect at = r;
    float pulse = 1;
    if (w.pulsing) {
        pulse = 1.0f + 0.06f * static_cast<float>(std::sin(time * 2 * std::numbers::pi * 1.2));
        at.min = w.pulseCentre + (at.min - w.pulseCentre) * pulse;
        at.size = at.size * pulse;
    }
    Vec2 a = fit.toWindow(at.min), b = fit.toWindow(at.max());
    return {{a.x, a.y}, {b.x, b.y}, fit.scale * pulse};
}

// The knob sits in the stick's rectangle, moved by the axes. A stick whose own image is a knob
// sprite moves that image; otherwise its image is the base and a plain knob rides on it.
void paintStick(ImDrawList* dl, const Sprites& sprites, const UiWidget& w, const Placed& p) {
    const bool ownKnob = w.image && w.image->sprite.name == kKnobSprite;
    // With an image there is no stock base: paint has already drawn it as the base, or it is the
    // knob itself.
    if (!w.image) sprites.draw(dl, "stick_base", p.min, p.max, {1, 1, 1, 1}, nullptr);
    float side = std::min(p.max.x - p.min.x, p.max.y - p.min.y);
    float knob = side * 0.42f;
    Vec2 axes = w.stick->knobAxes();
    // The knob's edge just meets the rectangle's at full deflection: a side of 200 gives a knob of
    // 84 and a reach of 58, and 58 + 42 is half the side.
    float reach = (side - knob) * 0.5f;
    // Positive y on the axes is up, while window y grows downward, hence the minus.
    ImVec2 centre{(p.min.x + p.max.x) * 0.5f + axes.x * reach, (p.min.y + p.max.y) * 0.5f - axes.y * reach};
    ImVec4 tint = ownKnob ? toImGui(w.image->color) : ImVec4{1, 1, 1, 0.9f};
    sprites.draw(dl, kKnobSprite, {centre.x - knob * 0.5f, centre.y - knob * 0.5f}, {centre.x + knob * 0.5f, centre.y + knob * 0.5f},
                    tint, nullptr);
}

// The minimap's frame and the player's arrow, turned by the player's heading against the map's.
void paintMapFrame(ImDrawList* dl, const MinimapKit& map, const Placed& p) {
    const float side = std::min(p.max.x - p.min.x, p.max.y - p.min.y);
    dl->AddRect(p.min, p.max, IM_COL32(255, 255, 255, 230), 0, 0, std::max(2.0f, side * 0.025f));
    const SceneObject* player = map.playerTransform.get();
    // Where the map turns with the player's own heading the difference is 0 and the arrow points
    // straight up; on a fixed map it shows the heading itself.
    const float heading = player ? player->eulerAngles().y - mapHeading(map) : 0;
    const float a = heading * std::numbers::pi_v<float> / 180.0f, r = side * 0.07f;
    const ImVec2 c{(p.min.x + p.max.x) * 0.5f, (p.min.y + p.max.y) * 0.5f};
    auto turn = [&](float x, float y) { return ImVec2{c.x + x * std::cos(a) - y * std::sin(a), c.y + x * std::sin(a) + y * std::cos(a)}; };
    dl->AddTriangleFilled(turn(0, -r * 1.3f), turn(r, r), turn(-r, r), IM_COL32(230, 50, 70, 255));
}

// A green tick centred at c, `r` from its centre to its ends.
void paintTick(ImDrawList* dl, ImVec2 c, float r) {
    const ImVec2 points[3] = {{c.x - r, c.y}, {c.x - r * 0.35f, c.y + r * 0.7f}, {c.x + r, c.y - r * 0.75f}};
    dl->AddPolyline(points, 3, IM_COL32(40, 160, 70, 255), 0, std::max(2.0f, r * 0.35f));
}

void paintDropdownList(ImDrawList* dl, ImFont* font, const Sprites& sprites, const UiWidget& w, const LayoutFit& fit, double time) {
    const Dropdown& d = *w.dropdown;
    std::vector<LayoutRect> rows = dropdownRows(d, w.rect);
    const Image* background = d.itemBackground().get();
    const Text* itemText = d.itemText.get();
    const float size = itemText ? itemText->fontSize : 30;
    const ImVec4 textColour = itemText ? toImGui(itemText->color) : ImVec4{0.1f, 0.1f, 0.1f, 1};
    for (size_t i = 0; i < rows.size(); ++i) {
        Placed p = place(rows[i], w, fit, time);
        std::string sprite = background && !background->sprite.empty() ? background->sprite.name : "white";
        ImVec4 tint = background ? toImGui(background->color) : ImVec4{1, 1, 1, 0.95f};
        const int row = static_cast<int>(i);
        // In a checklist the selected index is the step in progress: with index 2, rows 0 and 1
        // are done and row 2 is highlighted. In a plain dropdown no row counts as done.
        const bool current = row == d.selectedIndex(), done = d.checklist && row < d.selectedIndex();
        if (current) tint = d.checklist ? ImVec4{1.0f, 0.86f, 0.45f, tint.w} : ImVec4{tint.x * 0.8f, tint.y * 0.9f, tint.z, tint.w};
        sprites.draw(dl, sprite, p.min, p.max, tint, font);
        ImVec4 colour = textColour;
        if (done) colour.w *= 0.55f;
        const float tickRoom = d.checklist ? (p.max.y - p.min.y) : 0;
        UiPainter::paintText(dl, font, d.options()[i].c_str(), size * p.scale, {p.min.x + (8 * p.scale + tickRoom), p.min.y},
                             {p.max.x - 8 * p.scale, p.max.y}, ImGui::ColorConvertFloat4ToU32(colour));
        if (done) paintTick(dl, {p.min.x + tickRoom * 0.5f, (p.min.y + p.max.y) * 0.5f}, tickRoom * 0.28f);
    }
}
}  // namespace

void UiPainter::paintToast(ImDrawList* dl, ImFont* font, const std::string& text, double age, const LayoutFit& fit,
                           const UiFrame& frame) {
    if (text.empty() || age < 0 || age >= kToastSeconds) return;
    // Full strength until 2 seconds, then a straight fall: at an age of 2.25 the fade is 0.5.
    const float fade = static_cast<float>(std::min(1.0, (kToastSeconds - age) / 0.5));
    const float size = kToastFontSize * shownTextScale();
    // Measured in layout units, like the widget rectangles that toastRect compares with. Without a
    // font the width is taken as half the size per byte of text.
    const float width = font ? font->CalcTextSizeA(size, 1e9f, 0, shownText(text).c_str()).x : size * static_cast<float>(text.size()) * 0.5f;
    const LayoutRect pill = toastRect({width + 2 * size, 2 * size}, frame);
    const Vec2 a = fit.toWindow(pill.min), b = fit.toWindow(pill.max());
    const ImVec2 min{a.x, a.y}, max{b.x, b.y};
    dl->AddRectFilled(min, max, IM_COL32(25, 30, 40, static_cast<int>(215 * fade)), size * fit.scale);
    // The size goes in without the text scale because paintText applies shownTextScale itself; it
    // would otherwise count twice.
    paintText(dl, font, text.c_str(), kToastFontSize * fit.scale, min, max, IM_COL32(255, 255, 255, static_cast<int>(255 * fade)));
}

ImVec4 UiPainter::greyed(ImVec4 c) {
    // Weighted brightness, dimmed to 0.8 of itself: opaque white becomes grey 0.8 at alpha 0.6.
    const float l = (0.3f * c.x + 0.59f * c.y + 0.11f * c.z) * 0.8f;
    return {l, l, l, c.w * 0.6f};
}

ImVec4 UiPainter::buttonTint(ImVec4 c, bool interactable, bool hovered, bool pressed) {
    float k = 1;
    if (!interactable) return greyed(c);
    if (pressed) k = 0.78f;
    else if (hovered) k = 0.93f;
    return {c.x * k, c.y * k, c.z * k, c.w};
}

void UiPainter::paintText(ImDrawList* dl, ImFont* font, const char* text, float size, ImVec2 min, ImVec2 max, ImU32 colour) {
    if (!font || !*text || size <= 0) return;
    // The text is turned into the shown language before it is measured, so the fitting uses the
    // letters that are drawn. The box is in pixels, and so must the size be.
    const TextLayout set = TextLayout::of(font, shownText(text), size * shownTextScale(), {max.x - min.x, max.y - min.y});
    // Each line centred, and the block.
    float y = (min.y + max.y) * 0.5f - set.extent.y * 0.5f;
    // A soft shadow keeps light text readable over a bright scene; dark text needs none.
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
    const bool light = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z > 0.5f;
    // The shadow takes about a quarter of the text's own alpha, so it fades out with a toast; 0
    // means no shadow is drawn.
    const ImU32 shadow = light ? IM_COL32(0, 0, 0, static_cast<int>(c.w * 64)) : 0;
    const float drop = std::max(1.0f, set.size * 0.04f);
    for (const TextLayout::Line& line : set.lines) {
        ImVec2 at{(min.x + max.x) * 0.5f - line.width * 0.5f, y};
        const char* a = line.text.c_str();
        const char* b = a + line.text.size();
        if (shadow) dl->AddText(font, set.size, {at.x + drop, at.y + drop}, shadow, a, b);
        dl->AddText(font, set.size, at, colour, a, b);
        y += set.size;
    }
}

namespace {
// The focused button's ring: light over a dark edge, so it shows on any colour of button.
void paintFocusRing(ImDrawList* dl, const Placed& p) {
    const float width = std::max(2.0f, 6 * p.scale), gap = 4 * p.scale;
    const ImVec2 a{p.min.x - gap, p.min.y - gap}, b{p.max.x + gap, p.max.y + gap};
    dl->AddRect({a.x - width * 0.5f, a.y - width * 0.5f}, {b.x + width * 0.5f, b.y + width * 0.5f}, IM_COL32(20, 20, 40, 200),
                width, 0, width);
    dl->AddRect(a, b, IM_COL32(255, 255, 255, 255), width, 0, width * 0.6f);
}
}  // namespace

void UiPainter::paint(ImDrawList* dl, ImFont* font, const UiFrame& frame, const LayoutFit& fit, const UiLook& look) const {
    for (const UiWidget& w : frame.widgets) {
        Placed p = place(w.rect, w, fit, look.time);
        // paintStick draws such an image at its moved place; drawing it here too would leave a
        // second knob standing still.
        const bool knobImage = w.stick && w.image && w.image->sprite.name == kKnobSprite;
        if (w.minimap && w.minimap->playerTransform) {
            paintMapFrame(dl, *w.minimap, p);  // the view itself is drawn beneath by the window
        } else if (w.image && !knobImage) {
            ImVec4 tint = toImGui(w.image->color);
            // A picture on a button that cannot be pressed greys with it, its own colours too.
            const bool grey = w.owner && !w.owner->interactable;
            // A button on this very object reacts to hover and press; a picture deeper inside a
            // button has just an owner and takes only the greying.
            if (w.button) tint = buttonTint(tint, w.button->interactable, look.hovered == w.button, look.pressed == w.button);
            else if (grey) tint = greyed(tint);
            const float fill = w.image->fillAmount();
            if (fill > 0) {
                const bool clip = fill < 1;
                // Fill uncovers the picture from the left without squeezing it: 200 pixels wide at
                // 0.25 shows the left 50. At 0 nothing is drawn, and at 1 no clip is needed.
                if (clip) dl->PushClipRect(p.min, {p.min.x + (p.max.x - p.min.x) * fill, p.max.y}, true);
                if (w.image->sprite.empty())
                    dl->AddRectFilled(p.min, p.max, ImGui::ColorConvertFloat4ToU32(tint));
                else
                    sprites_.draw(dl, w.image->sprite.name, p.min, p.max, tint, font, grey);
                if (clip) dl->PopClipRect();
            }
        }
        if (w.mark && w.image && look.colourMarks) paintMarkPattern(dl, w.mark->pattern, p.min, p.max);
        if (w.stick) paintStick(dl, sprites_, w, p);
        if (w.button && w.button == look.focused) paintFocusRing(dl, p);
        if (w.text && !w.text->text.empty()) {
            ImVec4 c = toImGui(w.text->color);
            // A label on a button that cannot be pressed fades with it.
            if (w.owner && !w.owner->interactable) c.w *= 0.5f;
            paintText(dl, font, w.text->text.c_str(), w.text->fontSize * p.scale, p.min, p.max, ImGui::ColorConvertFloat4ToU32(c));
        }
    }
    // A separate pass, since a list hangs over widgets that may come later in the frame.
    for (const UiWidget& w : frame.widgets)
        if (w.dropdown && w.dropdown->expanded()) paintDropdownList(dl, font, sprites_, w, fit, look.time);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    for (const SquaredFader* f : frame.faders) {
        if (f->alpha <= 0) continue;
        ImVec4 c = toImGui(f->color);
        c.w *= std::min(1.0f, f->alpha);
        dl->AddRectFilled({0, 0}, display, ImGui::ColorConvertFloat4ToU32(c));
    }
}
