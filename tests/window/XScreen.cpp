/*
 * Connects to the X server as a separate client, copies a rectangle of the root window and turns
 * each pixel into three bytes by the image's own colour masks.
 */
#include "tests/window/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace {
// A mask's bits of a pixel, as 0–255.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no set bit, so the loop below would never find one.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // Scales the field to the full range whatever its width: with mask 0xF800 the shift is 11 and
    // the largest value 31, so 31 gives 255 and 16 gives 4080 / 31 = 131.
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}
}  // namespace

Pixels shownOnScreen(const std::string& name, int left, int top, int width, int height) {
    Pixels p;
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return p;
    if (XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap)) {
        p.width = width;
        p.height = height;
        p.rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        for (int y = 0; y < height; ++y)
            for (int col = 0; col < width; ++col) {
                const unsigned long v = XGetPixel(image, col, y);
                p.rgb.push_back(channel(v, image->red_mask));
                p.rgb.push_back(channel(v, image->green_mask));
                p.rgb.push_back(channel(v, image->blue_mask));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return p;
}
