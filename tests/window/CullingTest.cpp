// Leaving out what cannot be seen changes no pixel: from each of the player's views (in the
// house, the garden, the town, the house from the road, the dance) the scene drawn with the
// hidden shapes left out is the very picture drawn with every shape, while the house from the
// road and the town draw fewer shapes, and in the house fewer shapes cast shadows (the sun sees
// some only through walls). Exit 77 without Xvfb.
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowView.h"
#include "tests/window/PlayerViews.h"
#include "tests/window/XvfbWindow.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;

int failures = 0;
void check(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("culling test: %s\n", what.c_str());
    ++failures;
}

size_t differingPixels(const Pixels& a, const Pixels& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return static_cast<size_t>(-1);
    size_t n = 0;
    for (size_t i = 0; i < a.rgb.size(); i += a.channels)
        for (int c = 0; c < a.channels; ++c)
            if (a.rgb[i + c] != b.rgb[i + c]) {
                ++n;
                break;
            }
    return n;
}

struct Drawn {
    Pixels picture;
    SceneRenderer::Stats stats;
};

Drawn draw(SceneRenderer& renderer, const WindowView& view, bool cullHidden) {
    renderer.setCullHidden(cullHidden);
    renderer.render(view.drawList(), view.activeCamera(), WindowView::lightInEffect(), kWidth, kHeight);
    glFinish();
    return {readFramebuffer(kWidth, kHeight), renderer.stats()};
}
}  // namespace

int main(int argc, char** argv) {
    const std::string shots = argc > 1 ? argv[1] : "";  // a folder for the pictures that differ
    XvfbWindow x;
    if (const int status = x.open(kWidth, kHeight, "culling test")) return status;
    GlWindow* window = x.window.get();
    std::string why;
    for (const PlayerView& v : playerViews()) {
        Game game{GameOptions{}};
        if (!reachView(game, v, why)) {
            std::printf("culling test: %s\n", why.c_str());
            return 1;
        }
        WindowView view(*window, game.run(), *game.services().ads, *game.services().device, game.input(), false,
                        *game.services().settings, game.art());
        Run::Scope s(game.run());
        view.draw();  // collects the view's draw list
        SceneRenderer renderer(game.art());
        const Drawn all = draw(renderer, view, false), culled = draw(renderer, view, true);
        const size_t differ = differingPixels(all.picture, culled.picture);
        std::printf("culling test: %s: %zu of %zu shapes drawn, %zu of %zu casters, %zu pixels differ\n", v.name,
                    culled.stats.instances, all.stats.instances, culled.stats.shadow.instances, all.stats.shadow.instances,
                    differ);
        check(differ == 0, std::string(v.name) + ": leaving out hidden shapes changed the picture");
        if (differ && !shots.empty()) {
            writePng(all.picture, shots + "/" + v.name + "-all.png", why);
            writePng(culled.picture, shots + "/" + v.name + "-culled.png", why);
        }
        const std::string name = v.name;
        if (name == "home" || name == "town")
            check(culled.stats.instances < all.stats.instances, name + ": nothing hidden was left out");
        if (name == "house") check(culled.stats.shadow.instances < all.stats.shadow.instances, "house: the walls hide nothing from the sun");
    }
    return failures ? 1 : 0;
}
