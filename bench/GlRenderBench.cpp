// The drawn frame of the play scene at 1280 x 720 under Xvfb with Mesa's software OpenGL, from
// the player's views: level 1 in the house and in the back garden, level 6 driving in the town
// and nearing home, level 7 dancing. The game is played headless to each view and then stands
// still while the window's frame (scene, minimap, UI; the last one shown in it, as in the window)
// is drawn again and again, each draw waited for (glFinish): the same pixels every time, so
// figures taken back to back compare changes even on a busy machine (the fastest draw moves
// least with the load). Beside them, N shapes all in view (shapes500 … shapes8000: a grid of
// boxes, balls, cylinders and capsules on a lawn), drawn by the scene renderer alone, to see how
// a frame grows with the shapes in it. It prints what each pass drew (instances, triangles)
// beside the times; with --screenshots DIR it saves each view as a PNG, and with --views DIR
// each view's shapes, camera, light and sun's map as text (bench/ViewFile.h), for drawing the
// same frame elsewhere. --hand-over draws with other batch sizes than the renderer's choice.
//   build/bench/bench/gl_render_bench [--draws N] [--screenshots DIR] [--views DIR] [--view NAME] [--hand-over SHADOW,LIT]   (tools/bench.sh gl_render_bench)
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/session/Game.h"
#include "art/GameArt.h"
#include "bench/ViewFile.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowView.h"
#include "tests/window/PlayerViews.h"
#include "tests/window/XvfbDisplay.h"

namespace {
double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Processor time of the whole process, every thread (the driver's too), in milliseconds: the
// work a draw costs, which the machine's load moves far less than the time it takes.
double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void printPass(const char* name, const SceneRenderer::PassStats& p) {
    std::printf("  %-12s %6zu instances %9zu triangles\n", name, p.instances, p.triangles);
}

struct Outputs {
    std::string screenshots, views;  // folders, empty for none
    std::optional<HandOver> handOver;  // in place of the renderer's own choice
};

struct Timing {
    std::vector<double> ms;
    double cpu = 0;  // processor time of all the draws
    GLuint64 fragments = 0;
};

// Times `draws` calls of `draw`, each waited for, after three that make the shaders, then counts
// every fragment that passed its tests in one more (in all passes: the shading work).
Timing timeDraws(int draws, const std::function<void()>& draw) {
    Timing t;
    for (int i = 0; i < draws + 3; ++i) {
        const double start = nowMs(), startCpu = cpuMs();
        draw();
        glFinish();
        if (i < 3) continue;
        t.ms.push_back(nowMs() - start);
        t.cpu += cpuMs() - startCpu;
    }
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &t.fragments);
    glDeleteQueries(1, &query);
    return t;
}

bool report(GlWindow& window, const std::string& name, const Timing& t, const SceneRenderer::Stats& st, const HandOver& handOver,
            const DrawList& list,
            const ViewCamera& camera, const SceneLight& light, const Outputs& out) {
    const int draws = static_cast<int>(t.ms.size());
    std::printf("%s: draw %.2f ms fastest, %.2f ms median, %.2f ms p90, %.2f ms of processor time a draw, over %d draws; "
                "%d draw calls in %d batches, %.2f million fragments\n",
                name.c_str(), percentile(t.ms, 0), percentile(t.ms, 0.5), percentile(t.ms, 0.9), t.cpu / draws, draws,
                st.drawCalls, st.batches + 1, static_cast<double>(t.fragments) / 1e6);
    printPass("shadow", st.shadow);
    printPass("lit", st.lit);
    printPass("see-through", st.seeThrough);
    printPass("minimap", st.inset);
    std::printf("  hand-over    %zu shadow, %zu lit triangles a batch (0: each pass whole)\n", handOver.shadowTriangles,
                handOver.litTriangles);
    std::string why;
    if (!out.screenshots.empty() &&
        !writePng(readFramebuffer(window.width(), window.height()), out.screenshots + "/" + name + ".png", why)) {
        std::printf("gl_render_bench: %s\n", why.c_str());
        return false;
    }
    if (!out.views.empty() &&
        !writeViewFile(out.views + "/" + name + ".view", list, camera, light, window.width(), window.height(), why)) {
        std::printf("gl_render_bench: %s\n", why.c_str());
        return false;
    }
    return true;
}

bool measure(GlWindow& window, const PlayerView& v, int draws, const Outputs& out) {
    Game game{GameOptions{}};
    std::string why;
    if (!reachView(game, v, why)) {
        std::printf("gl_render_bench: %s\n", why.c_str());
        return false;
    }
    WindowView view(window, game.run(), *game.services().ads, *game.services().device, game.input(), false,
                    *game.services().settings, game.art());
    Run::Scope s(game.run());
    if (out.handOver) view.setHandOver(*out.handOver);
    const Timing t = timeDraws(draws, [&] { view.draw(); });
    return report(window, std::string(v.name), t, view.stats(), view.handOver(), view.drawList(), view.activeCamera(), WindowView::lightInEffect(),
                  out);
}

// N shapes in a square grid on a 40 m lawn, every one in view of a camera above its near edge:
// the four kinds in turn, of varied heights and colours, a brick texture on every fifth.
DrawList shapeGrid(int n) {
    constexpr float kSide = 40;
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float spacing = kSide / static_cast<float>(perRow);
    DrawList list;
    DrawItem lawn;
    lawn.shape = Visual::Shape::Plane;
    lawn.size = {kSide + 4, 1, kSide + 4};
    lawn.color = {0.45f, 0.62f, 0.42f, 1};
    lawn.castsShadow = false;
    list.items.push_back(lawn);
    const Visual::Shape kinds[] = {Visual::Shape::Box, Visual::Shape::Sphere, Visual::Shape::Cylinder, Visual::Shape::Capsule};
    for (int i = 0; i < n; ++i) {
        DrawItem it;
        it.shape = kinds[i % 4];
        const float width = 0.55f * spacing, height = width * (1.0f + static_cast<float>(i % 3) * 0.5f);
        it.size = {width, it.shape == Visual::Shape::Sphere ? width : height, width};
        it.position = {(static_cast<float>(i % perRow) + 0.5f) * spacing - kSide / 2, it.size.y / 2,
                       (static_cast<float>(i / perRow) + 0.5f) * spacing - kSide / 2};
        it.rotation = Quat::euler({0, static_cast<float>(i % 7) * 13.0f, 0});
        it.color = {0.35f + 0.1f * static_cast<float>(i % 6), 0.4f + 0.08f * static_cast<float>(i % 5),
                    0.3f + 0.12f * static_cast<float>(i % 4), 1};
        if (i % 5 == 0 && it.shape == Visual::Shape::Box) it.texture = Texture::named("bricks");
        list.items.push_back(it);
    }
    return list;
}

bool measureShapes(GlWindow& window, const ArtCatalogue& art, int n, int draws, const Outputs& out) {
    SceneRenderer renderer(art);
    if (out.handOver) renderer.setHandOver(*out.handOver);
    const DrawList list = shapeGrid(n);
    ViewCamera camera;
    camera.position = {0, 30, -42};
    camera.rotation = Quat::euler({40, 0, 0});
    const SceneLight light;
    const Timing t = timeDraws(draws, [&] { renderer.render(list, camera, light, window.width(), window.height()); });
    return report(window, "shapes" + std::to_string(n), t, renderer.stats(), renderer.handOver(), list, camera, light, out);
}
}  // namespace

int main(int argc, char** argv) {
    int draws = 40;
    Outputs out;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--draws") draws = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--screenshots") out.screenshots = argv[i + 1];
        else if (a == "--views") out.views = argv[i + 1];
        else if (a == "--view") only = argv[i + 1];
        else if (a == "--hand-over") {
            HandOver h;
            if (std::sscanf(argv[i + 1], "%zu,%zu", &h.shadowTriangles, &h.litTriangles) != 2) {
                std::printf("gl_render_bench: --hand-over takes SHADOW,LIT triangles a batch (0: each pass whole)\n");
                return 2;
            }
            out.handOver = h;
        }
    }
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) {
        std::printf("gl_render_bench: %s\n", why.c_str());
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    GlWindow::Options o;
    o.vsync = false;
    std::unique_ptr<GlWindow> window = GlWindow::open(o, why);
    if (!window) {
        std::printf("gl_render_bench: %s\n", why.c_str());
        return 1;
    }
    for (const PlayerView& v : playerViews())
        if ((only.empty() || only == v.name) && !measure(*window, v, draws, out)) return 1;
    for (int n : {500, 2000, 4000, 8000})
        if ((only.empty() || only == "shapes" + std::to_string(n)) && !measureShapes(*window, gameArt(), n, draws, out)) return 1;
    return 0;
}
