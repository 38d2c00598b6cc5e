/*
 * Hands out process-wide slot numbers and finds the value each slot has in the current run.
 */
#include "platform/core/RunStatic.h"

#include <atomic>

#include "platform/run/Run.h"

namespace runstatic {
size_t allocateSlot() {
    static std::atomic<size_t> next{0};
    // The atomic increment gives concurrent callers different numbers.
    return next++;
}

void* valueInCurrentRun(size_t slot, std::shared_ptr<void> (*make)()) { return Run::current().statics().get(slot, make); }
}  // namespace runstatic
