#pragma once
// The run's one seeded generator. Ranges are mapped from std::mt19937's raw 32-bit output by
// our own functions: the standard fixes that output, but not what its distributions make of
// it, so a seed replays the same on every standard library.
#include <cstdint>
#include <random>

class RandomSource {
public:
    static constexpr uint32_t kDefaultSeed = 12345;

    RandomSource() = default;
    explicit RandomSource(uint32_t s) : engine_(s) {}
    void seed(uint32_t s) { engine_.seed(s); }
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    // lo…hi-1 without modulo bias; lo when hi <= lo.
    int range(int lo, int hiExclusive);
    // [lo, hi) from the top 24 bits of one draw; lo when hi <= lo.
    float range(float lo, float hiExclusive);

private:
    std::mt19937 engine_{kDefaultSeed};
};
