// In a browser the page runs the frames, from its display callback: one a callback for a
// window, as many as fit in a slice of the callback for the fastest pacing, so the page keeps
// drawing and printing while a headless run goes on.
#include <emscripten.h>

#include <memory>

#include "engine/core/MainLoop.h"

namespace {
constexpr double kSliceMs = 30;

struct Loop {
    Pacing pacing;
    std::function<bool()> frame;
    std::function<int()> finish;
};

void tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double until = emscripten_get_now() + kSliceMs;
    bool more = loop->frame();
    while (more && loop->pacing == Pacing::Fastest && emscripten_get_now() < until) more = loop->frame();
    if (more) return;
    emscripten_cancel_main_loop();
    const int status = loop->finish();
    delete loop;  // the run's objects go with the calls that own them
    emscripten_force_exit(status);
}
}  // namespace

int runMainLoop(Pacing pacing, std::function<bool()> frame, std::function<int()> finish) {
    // Not simulating an endless loop: with WebAssembly's exceptions that would unwind the
    // caller's stack through its destructors, so the caller returns, and the loop owns the run.
    emscripten_set_main_loop_arg(tick, new Loop{pacing, std::move(frame), std::move(finish)}, 0, false);
    return kLoopInPage;
}

bool displayPacesLoop() { return true; }

int leaveMain(int status) {
    if (status == kLoopInPage) return 0;
    emscripten_force_exit(status);
    return status;
}
