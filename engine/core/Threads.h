#pragma once
// Work the engine may hand to other threads. A browser page has only its own thread (threads
// there need a server that isolates the page), so in the web build the same work runs on it,
// in the same order, and gives the same results.
#include <algorithm>
#include <future>
#include <thread>

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// How std::async runs work that may go beside the frame: deferred, it runs when it is waited for.
inline std::launch besideTheFrame() { return kWorkerThreads ? std::launch::async : std::launch::deferred; }

// Threads for `jobs` jobs, the caller's own among them: one per core, at most `most`.
inline int workerCount(int jobs, int most) {
    if (!kWorkerThreads) return 1;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(jobs, most));
}
