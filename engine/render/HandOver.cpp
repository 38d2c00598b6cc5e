#include "engine/render/HandOver.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {
// The sun's map in batches of this many triangles: its threads fill one while this thread bins
// the next. At 8,000 shapes a frame, on 1, 4 and 15 rasteriser threads alike, it took the frame
// from 108–115 ms (the pass whole) to 84–91 ms; batches of 1,000 woke the threads so often that
// the frame took longer than whole passes, and of 16,000 or more overlapped too little. The
// view's pass goes whole at every thread count: batching it lost each time.
constexpr size_t kShadowBatch = 8000;
}  // namespace

HandOver HandOver::chosenFor(const std::string& renderer, int threads) {
    if (renderer.find("llvmpipe") == std::string::npos) return {};
    // With no threads of its own the rasteriser draws at the flush, on this thread: nothing to overlap.
    if (threads < 1) return {};
    return {kShadowBatch, 0};
}

int HandOver::softwareThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS")) return std::max(0, std::atoi(set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
