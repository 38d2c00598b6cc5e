// The window shows a drawn frame during the next one: after a second draw the screen holds the
// first draw's pixels, and after a third the second's. The two draws differ by the error screen,
// so a screen that showed each frame at once, or never, fails. Exit 77 without Xvfb.
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/session/Game.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowView.h"
#include "tests/window/XScreen.h"
#include "tests/window/XvfbWindow.h"

namespace {
constexpr int kWidth = 640, kHeight = 360;

// What the X server shows where the window is.
Pixels screen(const XvfbDisplay& display, SDL_Window* window) {
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    return shownOnScreen(display.name(), left, top, kWidth, kHeight);
}

// Mean difference of two pictures per channel, 0–255; 255 when they cannot be compared.
double difference(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.channels != 3 || b.channels != 3 || a.rgb.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

int failures = 0;
void check(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("shown frame test: %s\n", what.c_str());
    ++failures;
}
}  // namespace

int main() {
    XvfbWindow x;
    if (const int status = x.open(kWidth, kHeight, "shown frame test")) return status;
    XvfbDisplay& display = x.display;
    GlWindow* window = x.window.get();
    std::string why;
    Game game{GameOptions{}};
    if (!game.engine().loadScene("Menu", &why)) {
        std::printf("shown frame test: %s\n", why.c_str());
        return 1;
    }
    game.frame(1.0 / 60);
    WindowView view(*window, game.run(), *game.services().ads, *game.services().device, game.input(), false,
                    *game.services().settings, game.art());
    Run::Scope scope(game.run());
    const auto drawn = [&] {
        view.draw();
        glFinish();
        return readFramebuffer(kWidth, kHeight);
    };

    const Pixels first = drawn();
    view.sceneRefused("Nowhere", "a test's refusal");  // the error screen covers the second frame
    const Pixels second = drawn();
    check(difference(first, second) > 1, "the error screen did not change the second frame");
    check(difference(screen(display, window->sdl()), first) < 1, "after the second draw the screen does not show the first");
    drawn();
    check(difference(screen(display, window->sdl()), second) < 1, "after the third draw the screen does not show the second");
    if (!failures) std::printf("shown frame test: each frame shown during the next\n");
    return failures ? 1 : 0;
}
