// UI benchmarks: what the renderer asks of the widgets each frame, on a HUD of 16 layers with
// 16 widgets each (256 widgets, four levels deep), and the view camera among 32 cameras.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/kits/SquaredFader.h"
#include "platform/run/Run.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"
#include "platform/view/Camera.h"

namespace {
// One HUD object with 16 layers, each holding a panel of 16 widgets, plus 32 cameras as separate
// roots. The run owns the whole tree; widgets only borrows the images, in the order they were
// built.
struct Hud {
    Run run;
    std::vector<Image*> widgets;
    Hud() {
        // This scope covers the building only, so each benchmark opens its own on hud.run before
        // it touches the objects.
        Run::Scope s(run);
        auto root = std::make_unique<SceneObject>("HUD");
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The same pattern repeats at each level below.
        SceneObject* hud = root.get();
        run.lifecycle().addRoot(std::move(root));
        hud->AddComponent<UILayer>();
        hud->AddComponent<UIRect>();
        for (int l = 0; l < 16; ++l) {
            auto layer = std::make_unique<SceneObject>("Layer");
            SceneObject* lp = layer.get();
            hud->addChild(std::move(layer));
            lp->AddComponent<UILayer>();
            lp->AddComponent<UIRect>();
            // The panel gets no components, so the nearest ancestor of a widget that has a UIRect
            // is two levels up, at the layer.
            auto panel = std::make_unique<SceneObject>("Panel");
            SceneObject* pp = panel.get();
            lp->addChild(std::move(panel));
            for (int w = 0; w < 16; ++w) {
                auto widget = std::make_unique<SceneObject>("Widget");
                SceneObject* wp = widget.get();
                pp->addChild(std::move(widget));
                wp->AddComponent<UIRect>();
                widgets.push_back(wp->AddComponent<Image>());
            }
        }
        for (int c = 0; c < 32; ++c) {
            auto cam = std::make_unique<SceneObject>("Camera");
            SceneObject* cp = cam.get();
            run.lifecycle().addRoot(std::move(cam));
            // The depths run from 0 to 6 and repeat, so cameras 6, 13, 20 and 27 tie at the
            // highest depth.
            cp->AddComponent<Camera>()->depth = static_cast<float>(c % 7);
        }
    }
};

void BM_HudShownAndPlaced(benchmark::State& state) {
    Hud hud;
    Run::Scope s(hud.run);
    for (auto _ : state) {
        // Adding up the left edges gives each rectangle a use, so the compiler cannot drop the
        // layout work.
        float sum = 0;
        for (Image* w : hud.widgets)
            if (isShown(*w)) sum += UIRect::rectOf(&w->gameObject()).min.x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["widgets"] = static_cast<double>(hud.widgets.size());
}
BENCHMARK(BM_HudShownAndPlaced)->Unit(benchmark::kMicrosecond);

void BM_ViewCamera(benchmark::State& state) {
    Hud hud;
    Run::Scope s(hud.run);
    for (auto _ : state) benchmark::DoNotOptimize(Camera::view());
}
BENCHMARK(BM_ViewCamera)->Unit(benchmark::kNanosecond);

void BM_FaderFrame(benchmark::State& state) {
    Hud hud;
    Run::Scope s(hud.run);
    auto o = std::make_unique<SceneObject>("Fader");
    SceneObject* fo = o.get();
    hud.run.lifecycle().addRoot(std::move(o));
    SquaredFader* f = fo->AddComponent<SquaredFader>();
    // At 1/60 second a frame, a fade of 1e9 seconds would need 60 billion frames, so the loop
    // stays in mid-fade.
    f->FadeIn(1e9f);
    for (auto _ : state) {
        // The clock moves on before the update, so each iteration stands for a new frame.
        hud.run.clock().beginFrame(1.0f / 60);
        f->update();
        benchmark::DoNotOptimize(f->alpha);
    }
}
BENCHMARK(BM_FaderFrame)->Unit(benchmark::kNanosecond);
}  // namespace

BENCHMARK_MAIN();
