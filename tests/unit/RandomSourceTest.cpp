// The run's random ranges: fixed draws for a fixed seed on any standard library, no modulo
// bias, and float ranges that never reach their upper end.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/run/RandomSource.h"

TEST(RandomSource, AFixedSeedGivesTheseDrawsOnEveryStandardLibrary) {
    // Worked out apart from this code, from the generator's specified output.
    RandomSource r;
    r.seed(7);
    std::vector<int> ints;
    for (int i = 0; i < 10; ++i) ints.push_back(r.range(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{0, 2, 7, 3, 4, 9, 7, 4, 9, 3}));

    r.seed(7);
    std::vector<int> mixed;
    for (int i = 0; i < 5; ++i) mixed.push_back(r.range(-5, 5));
    for (int i = 0; i < 5; ++i) mixed.push_back(r.range(0, 1000000));
    EXPECT_EQ(mixed, (std::vector<int>{-5, -3, 2, -2, -1, 978222, 723465, 455584, 977989, 308012}));

    r.seed(7);
    std::vector<float> floats;
    for (int i = 0; i < 5; ++i) floats.push_back(r.range(-1.5f, 1.5f));
    EXPECT_EQ(floats, (std::vector<float>{-1.2710752487182617f, -0.8179829120635986f, 0.8397563695907593f,
                                          -0.5430834889411926f, -0.18477237224578857f}));
}

TEST(RandomSource, IntegerRangesHaveNoModuloBias) {
    // 2^32 = 2 * span + 2^30: a draw taken modulo this span lands below 2^30 three times in
    // four, not two in three.
    RandomSource r;
    r.seed(1);
    const int span = 3 << 29;
    int low = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i)
        if (r.range(0, span) < (1 << 30)) ++low;
    EXPECT_NEAR(static_cast<double>(low) / draws, 2.0 / 3, 0.02);
}

TEST(RandomSource, RangeEdges) {
    RandomSource r;
    r.seed(3);
    EXPECT_EQ(r.range(4, 4), 4);  // an empty range gives its lower end
    EXPECT_EQ(r.range(4, 2), 4);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.range(1, 2), 1);
    for (int i = 0; i < 100; ++i) {
        int whole = r.range(INT_MIN, INT_MAX);  // the widest span, 2^32 - 1
        EXPECT_LT(whole, INT_MAX);
    }
    // One float step wide: lo + span * draw rounds up to hi for half the draws.
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(lo, hi), lo);
}
