/*
 * Tracks the run being driven on each thread through nested Scopes, and fixes the order of the
 * frame's last steps.
 */
#include "platform/run/Run.h"

#include <cstdio>
#include <cstdlib>

namespace {
thread_local Run* g_current = nullptr;
}  // namespace

Run::Run() = default;

Run::~Run() {
    // Callbacks fired by the clearing may reach for Run::current(), which aborts when no run is
    // current.
    Scope scope(*this);
    lifecycle_.clearScene();
}

Run& Run::current() {
    if (!g_current) {
        std::fputs("busyday: game code called outside a run\n", stderr);
        std::abort();
    }
    return *g_current;
}
Run* Run::currentOrNull() { return g_current; }
Run::Scope::Scope(Run& r) : previous_(g_current) { g_current = &r; }
Run::Scope::~Scope() { g_current = previous_; }

void Run::endFrame() {
    scheduler_.resumeEndOfFrame();
    scheduler_.runDueCalls();
    lifecycle_.processRemovals();
    requests_.endFrame();
}
