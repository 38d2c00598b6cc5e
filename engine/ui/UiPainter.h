#pragma once
// Draws a frame's UI into a Dear ImGui draw list, the reference layout fitted to the window:
// images with their sprites, tints and fill, texts in the player's language fitted and centred
// in their rectangles,
// buttons by state (held, hovered, not interactable), expanded dropdown lists, the sticks'
// knobs, and the screen faders over all of it.
#include <imgui.h>

#include <string>

#include "engine/ui/Sprites.h"
#include "engine/ui/UiScene.h"

struct UiLook {
    const Button* hovered = nullptr;
    const Button* pressed = nullptr;
    const Button* focused = nullptr;  // ringed: the keyboard's and the pad's button
    double time = 0;  // seconds, for the highlight's pulse
    bool colourMarks = false;  // pictures carry their colour's pattern
};

class UiPainter {
public:
    explicit UiPainter(const Sprites& sprites) : sprites_(sprites) {}
    void paint(ImDrawList* dl, ImFont* font, const UiFrame& frame, const LayoutFit& fit, const UiLook& look) const;

    // A colour drained to a dim grey, half see-through: what cannot be pressed.
    static ImVec4 greyed(ImVec4 colour);
    // How a button's state tints its image.
    static ImVec4 buttonTint(ImVec4 colour, bool interactable, bool hovered, bool pressed);
    // A toast `age` seconds after it was shown: a dark pill that fades out over its last half
    // second, where it covers none of the frame's buttons (toastRect); nothing once it is over.
    static constexpr double kToastSeconds = 2.5;
    static constexpr float kToastFontSize = 44;  // layout units; the pill is this much taller and wider
    static void paintToast(ImDrawList* dl, ImFont* font, const std::string& text, double age, const LayoutFit& fit,
                           const UiFrame& frame);
    // A text in the shown language (ShownText.h), set in its rectangle as TextLayout sets it,
    // each line centred and the block too.
    static void paintText(ImDrawList* dl, ImFont* font, const char* text, float size, ImVec2 min, ImVec2 max, ImU32 colour);

private:
    const Sprites& sprites_;
};
