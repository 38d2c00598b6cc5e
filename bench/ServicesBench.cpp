// Platform service benchmarks: progress reads and durable writes on disk, a frame of 1,000
// animation controllers in mid cross-fade, and the parameter writes walkers make each frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/SqliteProgressStore.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

namespace {
// A fresh folder for one benchmark, deleted with its contents at the end of the scope. The
// benchmarks declare it before their store, so the store is destroyed first and the folder after
// it.
struct StoreFolder {
    fs::path path;
    StoreFolder() {
        std::string tmpl = (fs::temp_directory_path() / "busyday-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of tmpl;
        // path keeps its own copy.
        path = mkdtemp(tmpl.data());
    }
    ~StoreFolder() {
        // With an error_code, remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_StoreGetInt(benchmark::State& state) {
    StoreFolder dir;
    SqliteProgressStore store(dir.path.string(), [](const std::string&) {});
    store.setInt("openlevel", 4);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("openlevel"));
}
BENCHMARK(BM_StoreGetInt);

// Each write is a committed transaction with its fsync: this measures the disk as much as us.
void BM_StoreSetIntDurable(benchmark::State& state) {
    StoreFolder dir;
    SqliteProgressStore store(dir.path.string(), [](const std::string&) {});
    int i = 0;
    // The value grows by one each time, so no write repeats the number already stored.
    for (auto _ : state) store.setInt("key", ++i);
}
// The count is fixed, since the library would otherwise choose its own and could run far more
// synced writes.
BENCHMARK(BM_StoreSetIntDurable)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A run with n root objects, each carrying one six-layer Animator. The run's lifecycle takes
// ownership of the objects, so the pointers in animators are borrowed and must not be used after
// run is gone.
struct Crowd {
    Run run;
    std::vector<Animator*> animators;
    explicit Crowd(int n) {
        Run::Scope s(run);
        for (int i = 0; i < n; ++i) {
            auto o = std::make_unique<SceneObject>("Walker");
            SceneObject* raw = o.get();
            run.lifecycle().addRoot(std::move(o));
            Animator* a = raw->AddComponent<Animator>();
            for (int l = 0; l < 6; ++l) a->layers.push_back({"layer", {"Idle", "Walk", "dan"}});
            a->parameters = {{"x", AnimatorParameterType::Float, 0}, {"y", AnimatorParameterType::Float, 0},
                             {"door", AnimatorParameterType::Int, 0}};
            animators.push_back(a);
        }
        run.clock().beginFrame(1.0f / 60.0f);
    }
};

void BM_AnimatorFrameOf1000Fading(benchmark::State& state) {
    Crowd crowd(1000);
    Run::Scope s(crowd.run);
    for (auto _ : state) {
        for (Animator* a : crowd.animators) {
            // Both fades are requested again in each iteration, on the first layer and the last of
            // the six, so lateUpdate does not drift into measuring finished fades.
            a->CrossFadeInFixedTime("Walk", 10, 0);
            a->CrossFadeInFixedTime("dan", 10, 5);
        }
        for (Animator* a : crowd.animators) a->lateUpdate();
    }
    // The 1000 must match the Crowd size above, so that the reported rate counts animators and not
    // frames.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AnimatorFrameOf1000Fading)->Unit(benchmark::kMicrosecond);

void BM_AnimatorSetTwoFloats(benchmark::State& state) {
    Crowd crowd(1);
    Run::Scope s(crowd.run);
    Animator* a = crowd.animators[0];
    float v = 0;
    for (auto _ : state) {
        a->SetFloat("x", v);
        a->SetFloat("y", -v);
        // The step changes both parameters from one iteration to the next.
        v += 0.001f;
    }
}
BENCHMARK(BM_AnimatorSetTwoFloats);
}  // namespace

BENCHMARK_MAIN();
