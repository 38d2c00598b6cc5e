#pragma once
// The UI of one frame: every shown widget object in the order it is drawn (by its layer's sort
// order, then scene order, parents before children), with its rectangle in the reference
// layout. Drawing and pointer input both work from this list, so what a click hits is what
// the player sees on top. Collect it afresh when the scene may have changed (objects go at
// the end of a frame): the list holds plain pointers.
#include <vector>

#include "platform/view/MinimapKit.h"
#include "platform/kits/SquaredFader.h"
#include "platform/kits/Stick.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColourMark.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

class Run;

struct UiWidget {
    SceneObject* object = nullptr;
    LayoutRect rect;
    int layerOrder = 0;
    // The object's enabled widget components (null when absent or disabled).
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Dropdown* dropdown = nullptr;
    Stick* stick = nullptr;
    MinimapKit* minimap = nullptr;  // the window draws the map's view into the rectangle
    const ColourMark* mark = nullptr;  // the picture's colour pattern, drawn when the setting is on
    // The button the widget belongs to: its own, else the nearest enabled one above it (a
    // button's picture and label fade with it).
    const Button* owner = nullptr;
    // A highlighted entry (an enabled animation controller on it or an ancestor, as the level
    // select uses) pulses about the centre of that ancestor.
    bool pulsing = false;
    Vec2 pulseCentre;
};

struct UiFrame {
    Vec2 canvas{1920, 1080};  // the layout's extent in the window
    std::vector<UiWidget> widgets;
    std::vector<SquaredFader*> faders;  // shown faders, drawn over every layer
};

void collectUi(Run& run, UiFrame& out);

// The layout fitted to a window: a uniform scale at which the reference layout just fits (its
// long side along the window's, so a portrait window keeps the text as large as a landscape one
// of the same width), and the canvas, the window's extent in layout units at that scale.
struct LayoutFit {
    float scale = 1;
    Vec2 canvas = UIRect::kReferenceSize;
    static LayoutFit of(float windowWidth, float windowHeight);
    Vec2 toWindow(Vec2 layout) const { return layout * scale; }
    Vec2 toLayout(Vec2 window) const { return window / scale; }
};

// The rows of an expanded dropdown's list, under the dropdown: one per option, as tall as the
// list template's item (or the dropdown itself when it has none).
std::vector<LayoutRect> dropdownRows(const Dropdown& d, const LayoutRect& dropdownRect);

// Where a toast of `size` shows: the first of its places (low in the middle, along the bottom,
// at the top, under the top row, in the middle) that covers nothing the player presses and no
// shown text, else the first that covers nothing to press, else low in the middle.
LayoutRect toastRect(Vec2 size, const UiFrame& frame);

// The heading (degrees of yaw) at the top of the minimap: north (+z), or for a map that turns
// with the camera the player camera's, else the player's.
float mapHeading(const MinimapKit& map);
