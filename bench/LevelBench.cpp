// Level flow benchmarks on the real play scene: opening it (what the loading screen waits for),
// one headless frame of a level in play (the countdown running, the HUD up), and one objective
// report that advances the list.
#include <benchmark/benchmark.h>


#include "app/session/Game.h"
#include "bench/PlayScene.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"

namespace {
// The play scene with level 1 started: past the opening, the start button pressed.
struct PlayingLevel {
    Game game{GameOptions{}};
    LevelManager* level = nullptr;
    PlayingLevel() {
        openPlayScene(game, 400);
        Run::Scope s(game.run());
        level = LevelManager::instanceLM.get().get();
        level->gameManager->StartOK();
    }
};

// Reading, checking and building scene "1" with level 1 selected, then its first frame (the
// level starts, its walkers join the navigation mesh, which builds then).
void BM_LoadPlayScene(benchmark::State& state) {
    Game game{GameOptions{}};
    for (auto _ : state) openPlayScene(game, 1);
    state.counters["objects"] = static_cast<double>(game.run().lifecycle().objectCount());
}
BENCHMARK(BM_LoadPlayScene)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    PlayingLevel p;
    for (auto _ : state) {
        p.game.frame(1.0f / 60);
        // Keep the countdown far from its end so every frame is a frame of play.
        p.level->ObjectiveTimer = 100;
    }
    state.counters["objects"] = static_cast<double>(p.game.run().lifecycle().objectCount());
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_ObjectiveReport(benchmark::State& state) {
    PlayingLevel p;
    Run::Scope s(p.game.run());
    for (auto _ : state) {
        // The current objective is reported, then the list is rewound to it.
        p.level->TaskCompleted("WakeKids");
        p.level->ObjectiveCompleted = 0;
        p.level->CurrentObjectiveCount = 0;
        p.level->GetObjective();
        p.level->hudPopupManager->ObjectiveList->setSelectedIndex(0);
    }
}
BENCHMARK(BM_ObjectiveReport)->Unit(benchmark::kNanosecond);
}  // namespace

BENCHMARK_MAIN();
