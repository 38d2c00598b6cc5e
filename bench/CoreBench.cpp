// Engine core benchmarks: per-frame calls, sequence resumes, delayed calls and scene loads at
// 10,000 components. Each figure is printed beside its goal at the end of the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "bench/BenchGoals.h"
#include "bench/BenchScene.h"
#include "bench/BenchTicker.h"
#include "engine/core/Engine.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kObjects = 10000;

const ComponentRegistry& benchTypes() {
    static const ComponentRegistry types{&typeInfoOf<BenchTicker>()};
    return types;
}

BenchSceneFolder& folder() {
    static BenchSceneFolder f;
    return f;
}

// "GridN": N objects (a multiple of 100), written once per run.
std::string gridScene(int objects) {
    static std::set<int> written;
    std::string name = "Grid" + std::to_string(objects);
    if (written.insert(objects).second) folder().writeGrid(name, objects / 100);
    return name;
}

// An engine with a grid scene loaded and its first runs done.
struct LoadedGrid {
    Engine engine{benchTypes(), {folder().path()}};
    std::vector<BenchTicker*> tickers;

    explicit LoadedGrid(int objects) {
        std::string err;
        if (!engine.loadScene(gridScene(objects), &err)) throw std::runtime_error(err);
        engine.frame(kDt);
        std::vector<SceneObject*> stack;
        for (auto& r : engine.run().scene().all()) stack.push_back(r.get());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            tickers.push_back(o->GetComponent<BenchTicker>());
            for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
        }
        if (tickers.size() != static_cast<size_t>(objects)) throw std::runtime_error("grid has the wrong size");
    }
    Run& run() { return engine.run(); }
};

// Seconds per item, printed by the console as e.g. "2.5n" (ns) and read back for the goals.
benchmark::Counter perItem(int items) {
    return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PerFrameCall(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LoadedGrid g(n);
    Run::Scope scope(g.run());
    for (auto _ : state) g.run().lifecycle().runUpdates();
    state.counters["per_call"] = perItem(n);
}
BENCHMARK(BM_PerFrameCall)->Arg(kObjects);

// A whole frame with 10,000 per-frame components and nothing else to do.
void BM_Frame(benchmark::State& state) {
    LoadedGrid g(static_cast<int>(state.range(0)));
    for (auto _ : state) g.engine.frame(kDt);
}
BENCHMARK(BM_Frame)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

void resumeBench(benchmark::State& state, TimedSequence (BenchTicker::*routine)()) {
    const int n = static_cast<int>(state.range(0));
    LoadedGrid g(n);
    Run::Scope scope(g.run());
    for (BenchTicker* t : g.tickers) t->StartSequence((t->*routine)());
    for (auto _ : state) {
        g.run().clock().beginFrame(kDt);
        g.run().scheduler().resumeDueSequences();
    }
    if (g.tickers.front()->ticks < static_cast<long long>(state.iterations())) state.SkipWithError("sequences did not resume");
    state.counters["per_resume"] = perItem(n);
}
void BM_ResumeNextFrame(benchmark::State& state) { resumeBench(state, &BenchTicker::EveryFrame); }
void BM_ResumeWait(benchmark::State& state) { resumeBench(state, &BenchTicker::EveryWait); }
BENCHMARK(BM_ResumeNextFrame)->Arg(kObjects);
BENCHMARK(BM_ResumeWait)->Arg(kObjects);

// One delayed call: requested by name, then run when due.
void BM_DelayedCall(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LoadedGrid g(n);
    Run::Scope scope(g.run());
    for (auto _ : state) {
        for (BenchTicker* t : g.tickers) t->Invoke("Tick", 0);
        g.run().scheduler().runDueCalls();
    }
    state.counters["per_call"] = perItem(n);
}
BENCHMARK(BM_DelayedCall)->Arg(kObjects);

// A repeating call due every frame: run, then scheduled again.
void BM_RepeatingCall(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LoadedGrid g(n);
    Run::Scope scope(g.run());
    for (BenchTicker* t : g.tickers) t->InvokeRepeating("Tick", kDt, kDt);
    for (auto _ : state) {
        g.run().clock().beginFrame(kDt);
        g.run().scheduler().runDueCalls();
    }
    if (g.tickers.front()->ticks < static_cast<long long>(state.iterations())) state.SkipWithError("calls did not repeat");
    state.counters["per_call"] = perItem(n);
}
BENCHMARK(BM_RepeatingCall)->Arg(kObjects);

// Reading, parsing, checking and building a scene file, then creating and enabling everything.
void BM_LoadScene(benchmark::State& state) {
    const std::string name = gridScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(benchTypes(), std::vector<std::string>{folder().path()});
        state.ResumeTiming();
        if (!engine->loadScene(name)) state.SkipWithError("the scene was refused");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// The reading and parsing part of a load alone.
void BM_ParseScene(benchmark::State& state) {
    const std::string name = gridScene(static_cast<int>(state.range(0)));
    Engine engine(benchTypes(), {folder().path()});
    for (auto _ : state) benchmark::DoNotOptimize(engine.library().parse(name));
}
BENCHMARK(BM_ParseScene)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// Loading over a loaded scene: the old one is disabled and removed first.
void BM_SwitchScene(benchmark::State& state) {
    const std::string name = gridScene(static_cast<int>(state.range(0)));
    Engine engine(benchTypes(), {folder().path()});
    for (auto _ : state)
        if (!engine.loadScene(name)) state.SkipWithError("the scene was refused");
}
BENCHMARK(BM_SwitchScene)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// Unloading a scene whose 10,000 components each have a waiting sequence.
void BM_UnloadWithSequences(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<LoadedGrid>(n);
        Run::Scope scope(g->run());
        for (BenchTicker* t : g->tickers) t->StartSequence(t->EveryFrame());
        state.ResumeTiming();
        g->run().lifecycle().clearScene();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnloadWithSequences)->Arg(kObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWithGoals(argc, argv,
                        {
                            {"BM_PerFrameCall/10000", "per_call", "per-frame call, 10,000 components", 10, "ns", 1e9},
                            {"BM_Frame/10000", "", "whole frame, 10,000 per-frame components", 0.1, "ms", 1e3},
                            {"BM_ResumeNextFrame/10000", "per_resume", "resume of a sequence waiting a frame", 100, "ns", 1e9},
                            {"BM_ResumeWait/10000", "per_resume", "resume of a sequence waiting seconds", 100, "ns", 1e9},
                            {"BM_DelayedCall/10000", "per_call", "delayed call, requested and run", 100, "ns", 1e9},
                            {"BM_RepeatingCall/10000", "per_call", "repeating delayed call", 100, "ns", 1e9},
                            {"BM_LoadScene/10000", "", "load of a 10,000-object scene file", 50, "ms", 1e3},
                        });
}
