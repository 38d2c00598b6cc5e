// Checkpoint benchmarks on the real play scene: a checkpoint's trigger filter turning the wrong
// collider away, and a walk along a long chain where each link fires, advances and is removed
// at the end of its frame (the cost of one link, a frame included).
#include <benchmark/benchmark.h>

#include <string>

#include "app/session/Game.h"
#include "bench/PlayScene.h"
#include "checkpoints/CheckPointSystem.h"
#include "level/LevelManager.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr int kLinks = 100;  // long for a level; real chains have a handful

// The play scene with level 1 running; `chain` gets links appended on demand.
struct PlayScene {
    Game game{GameOptions{}};
    LevelManager* level = nullptr;
    Collider* player = nullptr;
    Collider* car = nullptr;
    PlayScene() {
        openPlayScene(game, 10);
        Run::Scope s(game.run());
        level = LevelManager::instanceLM.get().get();
        player = level->Player->GetComponent<Collider>();
        car = level->Playervehicle->GetComponent<Collider>();
    }

    // A fresh chain of SetActive links far from the house, the first one started.
    SceneObject* buildChain() {
        Run::Scope s(game.run());
        auto chain = std::make_unique<SceneObject>("BenchChain");
        chain->setLocalPosition({0, 0, 500});
        for (int i = 0; i < kLinks; ++i) {
            auto link = std::make_unique<SceneObject>("Link" + std::to_string(i));
            link->SetActive(i == 0);
            link->AddComponent<BoxCollider>()->isTrigger = true;
            auto* cp = link->AddComponent<CheckPointSystem>();
            cp->checkPointType = CheckPoint::SetActive;
            cp->AutoAction = true;
            chain->addChild(std::move(link));
        }
        SceneObject* raw = chain.get();
        level->gameObject().addChild(std::move(chain));
        game.frame(1.0f / 60);
        return raw;
    }
};

void BM_FilterTurnsAwayTheCar(benchmark::State& state) {
    PlayScene p;
    Run::Scope s(p.game.run());
    auto* cp = FindWithTag("CP")->GetComponent<CheckPointSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(cp->CheckTriggerType(*p.car));
}
BENCHMARK(BM_FilterTurnsAwayTheCar)->Unit(benchmark::kNanosecond);

void BM_LinkFiresAndAdvances(benchmark::State& state) {
    PlayScene p;
    SceneObject* chain = p.buildChain();
    for (auto _ : state) {
        if (chain->childCount() < 2) {
            state.PauseTiming();
            { Run::Scope s(p.game.run()); Remove(chain); }
            p.game.frame(1.0f / 60);
            chain = p.buildChain();
            state.ResumeTiming();
        }
        {
            Run::Scope s(p.game.run());
            chain->child(0)->GetComponent<CheckPointSystem>()->onTriggerEnter(*p.player);
        }
        p.game.frame(1.0f / 60);
    }
}
BENCHMARK(BM_LinkFiresAndAdvances)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
