#pragma once
// One run of the game (one engine instance): the owner of its parts. The engine drives it
// frame by frame; game code reaches it only through the small facades (Log, Time, Input,
// Random, Scenes, RunStatic, …), never through this header.
#include "platform/run/Clock.h"
#include "platform/run/InputState.h"
#include "platform/run/Lifecycle.h"
#include "platform/run/RandomSource.h"
#include "platform/run/RunLog.h"
#include "platform/run/SceneRequests.h"
#include "platform/run/SceneRoots.h"
#include "platform/run/Scheduler.h"
#include "platform/run/ServiceRegistry.h"
#include "platform/run/StaticSlots.h"

class Run {
public:
    Run();
    ~Run();  // removes the scene, with its callbacks
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The run being driven on this thread. Scope makes a run current for a block.
    static Run& current();
    static Run* currentOrNull();
    class Scope {
    public:
        explicit Scope(Run& r);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Run* previous_;
    };

    RunLog& log() { return log_; }
    const RunLog& log() const { return log_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    InputState& input() { return input_; }
    RandomSource& random() { return random_; }
    SceneRoots& scene() { return scene_; }
    const SceneRoots& scene() const { return scene_; }
    SceneRequests& requests() { return requests_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    const Lifecycle& lifecycle() const { return lifecycle_; }
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    ServiceRegistry& services() { return services_; }
    StaticSlots& statics() { return statics_; }

    // The frame's last step: sequences waiting for the end of the frame resume, delayed calls
    // now due run, removals take effect, then the frame's scene request is recorded.
    void endFrame();

private:
    RunLog log_;
    Clock clock_;
    InputState input_;
    RandomSource random_;
    SceneRoots scene_;
    SceneRequests requests_;
    Scheduler scheduler_{clock_, log_};
    Lifecycle lifecycle_{scene_, scheduler_, log_};
    StaticSlots statics_;
    ServiceRegistry services_;
};
