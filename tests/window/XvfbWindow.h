#pragma once
// A GL window of its own on a private X display, for the tests that draw without the game's
// window run.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GlWindow.h"
#include "tests/window/XvfbDisplay.h"

struct XvfbWindow {
    XvfbDisplay display;
    std::unique_ptr<GlWindow> window;

    // 0 once the window is open; else the test's exit status, said in one line: 77 (skipped)
    // without Xvfb, 1 when no window opens.
    int open(int width, int height, const char* test) {
        std::string why;
        if (!display.start(width, height, why)) {
            std::printf("%s: skipped: %s\n", test, why.c_str());
            return 77;
        }
        setenv("DISPLAY", display.name().c_str(), 1);
        GlWindow::Options o;
        o.width = width;
        o.height = height;
        o.vsync = false;
        window = GlWindow::open(o, why);
        if (!window) {
            std::printf("%s: %s\n", test, why.c_str());
            return 1;
        }
        return 0;
    }
};
