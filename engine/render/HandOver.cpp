#include "engine/render/HandOver.h"

#include <cstdlib>
#include <thread>

HandOver HandOver::chosenFor(const std::string& renderer, int threads) {
    if (renderer.find("llvmpipe") == std::string::npos) return {};
    (void)threads;
    return {1000, 1000};
}

int HandOver::softwareThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS")) {
        const int n = std::atoi(set);
        if (n >= 0) return n;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
