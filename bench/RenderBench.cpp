// The CPU side of drawing a frame of level 1 in play, the HUD up (no GPU): walking the scene into the draw list
// with the characters' poses, and collecting the UI with its layout rectangles. Both run every
// frame in a window; together they should stay in the tens of microseconds.
#include <benchmark/benchmark.h>


#include "app/session/Game.h"
#include "bench/PlayScene.h"
#include "engine/render/CharacterPose.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiScene.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"

namespace {
struct Level1 {
    Game game{GameOptions{}};
    Level1() {
        openPlayScene(game, 400);
        {
            Run::Scope s(game.run());
            LevelManager::instanceLM.get()->gameManager->StartOK();
        }
        game.frame(1.0f / 60);
    }
};

void BM_DrawList(benchmark::State& state) {
    Level1 level;
    Run::Scope s(level.game.run());
    CharacterPose pose;
    DrawList list;
    long long frame = 0;
    for (auto _ : state) {
        pose.beginFrame(static_cast<double>(frame) / 60, frame);
        ++frame;
        collectDrawList(level.game.run(), list, [&pose](const SceneObject& o, PoseOffset& off) { return pose.pose(o, off); });
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["shapes"] = static_cast<double>(list.items.size());
    state.counters["objects"] = static_cast<double>(list.objectsVisited);
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

void BM_CollectUi(benchmark::State& state) {
    Level1 level;
    Run::Scope s(level.game.run());
    UiFrame ui;
    for (auto _ : state) {
        collectUi(level.game.run(), ui);
        benchmark::DoNotOptimize(ui.widgets.data());
    }
    state.counters["widgets"] = static_cast<double>(ui.widgets.size());
}
BENCHMARK(BM_CollectUi)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
