// Navigation benchmarks: building the mesh of the play scene's level 1 and of a generated town
// (200 m x 200 m, 500 buildings), and one frame of 100 agents walking that town. Each figure is
// printed beside its goal at the end of the run.
#include <memory>
#include <stdexcept>

#include "app/session/Game.h"
#include "bench/BenchGoals.h"
#include "bench/PlayScene.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/run/RandomSource.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kColumns = 25, kRows = 20;  // 500 lots of 8 m x 10 m, streets between buildings
constexpr float kLotX = 8, kLotZ = 10;

// Buildings of random footprints and heights on their lots; walkers at street corners.
struct Town {
    ComponentRegistry types;
    Engine engine{types, {}};
    std::shared_ptr<NavWorld> nav = std::make_shared<NavWorld>();
    std::vector<NavMeshAgent*> walkers;
    RandomSource rng{7};

    explicit Town(int walkerCount) {
        engine.addStage(nav.get());
        Run& run = engine.run();
        run.services().provide<NavigationScene>(nav);
        Run::Scope scope(run);
        auto ground = std::make_unique<SceneObject>("Ground");
        ground->setLocalPosition({kColumns * kLotX / 2, 0, kRows * kLotZ / 2});
        ground->visual() = {Visual::Shape::Plane, {kColumns * kLotX, 0, kRows * kLotZ}, {}};
        run.lifecycle().addRoot(std::move(ground));
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto b = std::make_unique<SceneObject>("Building" + std::to_string(i));
            const Vec3 size{rng.range(4.0f, 6.0f), rng.range(3.0f, 12.0f), rng.range(5.0f, 8.0f)};
            b->setLocalPosition({(static_cast<float>(i % kColumns) + 0.5f) * kLotX, size.y / 2,
                                 (static_cast<float>(i / kColumns) + 0.5f) * kLotZ});
            b->visual() = {Visual::Shape::Box, size, {}};
            run.lifecycle().addRoot(std::move(b));
        }
        for (int i = 0; i < walkerCount; ++i) {
            auto w = std::make_unique<SceneObject>("Walker" + std::to_string(i));
            w->setLocalPosition(corner());
            walkers.push_back(w->AddComponent<NavMeshAgent>());
            run.lifecycle().addRoot(std::move(w));
        }
        engine.frame(kFrame);  // first runs: the agents join, the first of them builds the mesh
        if (!walkerCount) return;
        if (!nav->hasMesh()) throw std::runtime_error("the town has no navigation mesh");
        for (auto* w : walkers) w->SetDestination(corner());
    }

    Vec3 corner() {
        const int column = rng.range(0, kColumns + 1), row = rng.range(0, kRows + 1);
        return {static_cast<float>(column) * kLotX, 0, static_cast<float>(row) * kLotZ};
    }
    // A walker that has arrived sets off for another corner, as a game's characters would.
    void walk() {
        for (auto* w : walkers)
            if (!w->pathPending() && w->remainingDistance() < 0.5f) w->SetDestination(corner());
        nav->moveAgents(kFrame);
    }
};

void report(benchmark::State& state, const NavMeshBuild& b) {
    if (!b.mesh) state.SkipWithError(("no mesh: " + b.error).c_str());
    state.counters["tiles"] = b.tiles;
    state.counters["polygons"] = b.polygons;
}

void BM_BuildPlayScene(benchmark::State& state) {
    Game game(GameOptions{});
    openPlayScene(game, 2);
    NavMeshBuild b;
    for (auto _ : state) b = NavWorld::buildFor(game.run().scene().all());
    report(state, b);
}
BENCHMARK(BM_BuildPlayScene)->Unit(benchmark::kMillisecond);

void BM_BuildTown(benchmark::State& state) {
    Town town(0);
    NavMeshBuild b;
    for (auto _ : state) b = NavWorld::buildFor(town.engine.run().scene().all());
    report(state, b);
}
BENCHMARK(BM_BuildTown)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrowdFrame(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)));
    Run::Scope scope(town.engine.run());
    for (int i = 0; i < 60; ++i) town.walk();  // under way before the clock starts
    double speed = 0;
    for (auto _ : state) town.walk();
    for (auto* w : town.walkers) speed += w->velocity().length();
    state.counters["mean_speed"] = speed / static_cast<double>(town.walkers.size());
    if (speed == 0) state.SkipWithError("no agent walks");
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    return runWithGoals(argc, argv,
                        {
                            {"BM_BuildPlayScene", "", "mesh build, the play scene's level 1", 0, "ms", 1e3},
                            {"BM_BuildTown/real_time", "", "mesh build, a 200 m town of 500 buildings", 100, "ms", 1e3},
                            {"BM_CrowdFrame/100", "", "a frame of 100 agents walking the town", 0.3, "ms", 1e3},
                        });
}
