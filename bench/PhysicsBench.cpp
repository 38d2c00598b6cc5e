// Physics benchmarks: a fixed step with 1,024 trigger volumes and 100 moving colliders (with
// dynamic bodies, or a car driving among them), and ray casts through that field. Each figure
// is printed beside its goal at the end of the run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "bench/BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Platform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kStep = 0.02f;
constexpr int kGrid = 32;          // 32 x 32 volumes, 4 apart: 1,024
constexpr float kSpacing = 4;
constexpr int kMovers = 100;
constexpr float kMoverSpeed = 0.25f;  // per step: a mover crosses a volume in about 8 steps

// Counts what a checkpoint would hear.
class BenchListener : public Component {
    BUSY_COMPONENT(BenchListener)
public:
    long long heard = 0;
    void onTriggerEnter(Collider&) override { ++heard; }
    void onTriggerStay(Collider&) override { ++heard; }
    void onTriggerExit(Collider&) override { ++heard; }
};
void BenchListener::describe(Describe<BenchListener>&) {}

const ComponentRegistry& benchTypes() {
    static const ComponentRegistry types{&typeInfoOf<BoxCollider>(), &typeInfoOf<CapsuleCollider>(), &typeInfoOf<Rigidbody>(),
                                         &typeInfoOf<CarController>(), &typeInfoOf<BenchListener>()};
    return types;
}

// A field of trigger volumes on the ground, each with a listener, and walkers going through it.
struct Field {
    Engine engine{benchTypes(), {}};
    std::shared_ptr<PhysicsWorld> world = std::make_shared<PhysicsWorld>();
    std::vector<SceneObject*> movers;
    std::vector<BenchListener*> listeners;
    long long step = 0;

    // `crates` dynamic boxes on the ground make every step a full simulation; so does a car.
    explicit Field(int crates = 0, bool car = false) {
        engine.addStage(world.get());
        Run& run = engine.run();
        run.services().provide<PhysicsScene>(world);
        run.services().provide<VehiclePhysics>(world);
        Run::Scope scope(run);
        auto ground = std::make_unique<SceneObject>("Ground");
        ground->setLocalPosition({kGrid * kSpacing / 2, -0.5f, kGrid * kSpacing / 2});
        ground->AddComponent<BoxCollider>()->size = {kGrid * kSpacing + 10, 1, kGrid * kSpacing + 10};
        run.lifecycle().addRoot(std::move(ground));
        for (int i = 0; i < kGrid * kGrid; ++i) {
            auto v = std::make_unique<SceneObject>("Volume" + std::to_string(i));
            v->setLocalPosition({(i % kGrid) * kSpacing, 1, (i / kGrid) * kSpacing});
            auto* box = v->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {2, 2, 2};
            listeners.push_back(v->AddComponent<BenchListener>());
            run.lifecycle().addRoot(std::move(v));
        }
        for (int i = 0; i < kMovers; ++i) {
            auto m = std::make_unique<SceneObject>("Mover" + std::to_string(i));
            m->AddComponent<Rigidbody>()->bodyType = BodyType::Kinematic;
            auto* body = m->AddComponent<CapsuleCollider>();  // shaped like the player
            body->radius = 0.3f;
            body->height = 1.8f;
            movers.push_back(m.get());
            run.lifecycle().addRoot(std::move(m));
        }
        for (int i = 0; i < crates; ++i) {
            auto c = std::make_unique<SceneObject>("Crate" + std::to_string(i));
            c->setLocalPosition({i * 3.0f + 1.5f, 0.5f, -3});
            c->AddComponent<Rigidbody>();
            c->AddComponent<BoxCollider>();
            run.lifecycle().addRoot(std::move(c));
        }
        if (car) run.lifecycle().addRoot(makeCar());
        place();
        engine.frame(kStep);  // first runs: everything joins
    }

    // A car of the game's proportions, driven round and round through the field.
    static std::unique_ptr<SceneObject> makeCar() {
        auto car = std::make_unique<SceneObject>("Car");
        car->setLocalPosition({kGrid * kSpacing / 2, 0, kGrid * kSpacing / 2});
        auto* chassis = car->AddComponent<BoxCollider>();
        chassis->size = {1.8f, 0.8f, 4};
        chassis->center = {0, 0.8f, 0};
        car->AddComponent<Rigidbody>()->mass = 1200;
        auto* controller = car->AddComponent<CarController>();
        controller->canControl = true;
        controller->engineRunning = true;
        controller->maxSpeed = 8;  // a tight circle that stays in the field
        for (Vec3 at : {Vec3{-0.85f, 0.35f, 1.3f}, Vec3{0.85f, 0.35f, 1.3f}, Vec3{-0.85f, 0.35f, -1.3f}, Vec3{0.85f, 0.35f, -1.3f}}) {
            auto wheel = std::make_unique<SceneObject>("Wheel");
            wheel->setLocalPosition(at);
            controller->wheels.push_back({wheel.get(), at.z > 0, at.z < 0});
            car->addChild(std::move(wheel));
        }
        return car;
    }

    // Each mover walks its own row of volumes, back to the start at the far end.
    void place() {
        float length = kGrid * kSpacing;
        for (int i = 0; i < kMovers; ++i) {
            float x = std::fmod(i * 7.3f + step * kMoverSpeed, length);
            movers[static_cast<size_t>(i)]->setPosition({x, 1, (i % kGrid) * kSpacing});
        }
    }

    long long heard() const {
        long long n = 0;
        for (auto* l : listeners) n += l->heard;
        return n;
    }
    Run& run() { return engine.run(); }
};

void BM_StepMoving(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)));
    Run::Scope scope(f.run());
    for (auto _ : state) {
        ++f.step;
        f.place();
        f.world->physicsStep(kStep);
    }
    if (f.heard() == 0) state.SkipWithError("no volume heard a mover");
    state.counters["contacts"] = static_cast<double>(f.world->contacts().count());
    state.counters["calls_per_step"] = benchmark::Counter(static_cast<double>(f.heard()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepMoving)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

// The walkers and a car driving circles among the volumes (throttle and full right lock).
void BM_StepDriving(benchmark::State& state) {
    Field f(0, true);
    Run::Scope scope(f.run());
    f.run().input().queueKey(Key::W, true);
    f.run().input().queueKey(Key::D, true);
    auto step = [&f] {
        ++f.step;
        f.place();
        f.run().lifecycle().runFixedUpdates();
        f.world->physicsStep(kStep);
    };
    f.engine.frame(kStep);
    for (int i = 0; i < 150; ++i) step();  // up to speed, into its circle
    auto* car = f.run().scene().findPath("Car")->GetComponent<CarController>();
    for (auto _ : state) step();
    const Vec3 at = car->gameObject().position();
    if (car->speed < 1 || std::abs(at.y) > 0.1f) state.SkipWithError("the car is not driving round on the ground");
}
BENCHMARK(BM_StepDriving)->Unit(benchmark::kMicrosecond);

// The same field standing still: nothing moved, so nothing is looked at again but the stays.
void BM_StepResting(benchmark::State& state) {
    Field f;
    Run::Scope scope(f.run());
    for (auto _ : state) f.world->physicsStep(kStep);
}
BENCHMARK(BM_StepResting)->Unit(benchmark::kMicrosecond);

// Rays across the field: the solid-only ray passes through every volume to the ground.
void rayBench(benchmark::State& state, bool triggers) {
    Field f;
    Run::Scope scope(f.run());
    f.world->physicsStep(kStep);
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        Vec3 from{static_cast<float>(i++ % 100), 3, 2};
        if (!Physics::Raycast(from, {0.3f, -0.1f, 1}, 60, hit, triggers)) state.SkipWithError("the ray hit nothing");
    }
}
void BM_RaycastSolids(benchmark::State& state) { rayBench(state, false); }
void BM_RaycastWithTriggers(benchmark::State& state) { rayBench(state, true); }
BENCHMARK(BM_RaycastSolids);
BENCHMARK(BM_RaycastWithTriggers);

}  // namespace

int main(int argc, char** argv) {
    return runWithGoals(argc, argv,
                        {
                            {"BM_StepMoving/0", "", "physics step, 1,024 volumes, 100 moving", 35, "us", 1e6},
                            {"BM_StepMoving/10", "", "the same with 10 dynamic bodies", 0, "us", 1e6},
                            {"BM_StepDriving", "", "the same with a car driving among them", 0, "us", 1e6},
                            {"BM_StepResting", "", "physics step, the same standing still", 5, "us", 1e6},
                            {"BM_RaycastSolids", "", "ray cast through the volumes to the ground", 0, "us", 1e6},
                            {"BM_RaycastWithTriggers", "", "ray cast stopping at the first volume", 0, "us", 1e6},
                        });
}
