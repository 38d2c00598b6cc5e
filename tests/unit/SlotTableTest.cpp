// The slot table and due-time heap under the scheduler and the physics proxies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/run/DueHeap.h"
#include "platform/run/SlotTable.h"

TEST(SlotTable, FreedSlotsAreReusedLastFreedFirstAndOldIdsStopMatching) {
    SlotTable<std::shared_ptr<int>> t;
    auto a = t.acquire(), b = t.acquire(), c = t.acquire();
    EXPECT_EQ(a.index, 0u);
    EXPECT_EQ(c.index, 2u);
    auto held = std::make_shared<int>(5);
    t[b.index] = held;
    t.release(b.index);
    t.release(a.index);
    EXPECT_EQ(held.use_count(), 1);  // the value went back to empty
    EXPECT_FALSE(t.holds(a));
    EXPECT_FALSE(t.holds(b));
    EXPECT_TRUE(t.holds(c));
    EXPECT_EQ(t.inUseCount(), 1u);

    auto again = t.acquire();
    EXPECT_EQ(again.index, a.index);  // the last freed
    EXPECT_NE(again.generation, a.generation);
    EXPECT_TRUE(t.holds(again));
    EXPECT_FALSE(t.holds(a));
    EXPECT_EQ(t.acquire().index, b.index);
    EXPECT_EQ(t.acquire().index, 3u);  // the free list is empty: a new slot

    t.release(c.index);
    t.release(c.index);  // already free: nothing changes
    EXPECT_EQ(t.acquire().index, c.index);
    EXPECT_EQ(t.acquire().index, 4u);
    EXPECT_FALSE(t.holds({99, 1}));
}

TEST(DueHeap, EarliestFirstAndTiesInTheOrderTheyWereGiven) {
    DueHeap<std::string> h;
    h.push(2.0, "late");
    h.push(1.0, "first at 1");
    const uint64_t outside = h.takeOrder();  // an entry waiting elsewhere shares the order
    h.push(1.0, "second at 1");
    h.push(0.5, "early");
    EXPECT_FALSE(h.dueBy(0.4));
    std::vector<std::string> out;
    while (h.dueBy(1.0)) out.push_back(h.pop().payload);
    EXPECT_EQ(out, (std::vector<std::string>{"early", "first at 1", "second at 1"}));

    // Put back, an entry keeps its place among those due at the same time.
    h.restore({2.0, outside, "set aside"});
    out.clear();
    while (!h.empty()) out.push_back(h.pop().payload);
    EXPECT_EQ(out, (std::vector<std::string>{"late", "set aside"}));
    EXPECT_EQ(h.nextOrder(), 5u);
}
