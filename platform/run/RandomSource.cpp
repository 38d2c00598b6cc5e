#include "platform/run/RandomSource.h"

#include <cmath>

int RandomSource::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Lemire's multiply-and-shift: the high half of draw * span is below span; draws whose low
    // half falls in the short first stretch are rejected, so every result is equally likely.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    uint64_t m = static_cast<uint64_t>(next()) * span;
    if (static_cast<uint32_t>(m) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(next()) * span;
    }
    return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

float RandomSource::range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    const double unit = static_cast<double>(next() >> 8) * 0x1p-24;  // 0 … 1 - 2^-24, exactly
    const auto v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
    return v < hi ? v : std::nextafter(hi, lo);  // rounding to a float may reach hi itself
}
