#pragma once
// Entries by due time (a clock's time, never negative), the earliest first; of entries due at
// the same time, the one that was given its order first comes first, so a run replays in the
// same order.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

template <class Payload>
class DueHeap {
public:
    struct Entry {
        double due;
        uint64_t order;
        Payload payload;
        // Doubles that are not negative order as their bits do, and integers compare faster.
        bool operator>(const Entry& o) const {
            const auto a = std::bit_cast<uint64_t>(due), b = std::bit_cast<uint64_t>(o.due);
            return a != b ? a > b : order > o.order;
        }
    };

    void push(double due, const Payload& p) { restore({due, takeOrder(), p}); }
    // An entry taken out earlier goes back with its own order.
    void restore(const Entry& e) {
        heap_.emplace_back(e);
        std::push_heap(heap_.begin(), heap_.end(), std::greater<>{});
    }
    // Orders are shared with entries that wait outside the heap (in lists of their own).
    uint64_t takeOrder() { return order_++; }
    uint64_t nextOrder() const { return order_; }

    bool dueBy(double limit) const { return !heap_.empty() && heap_.front().due <= limit; }
    Entry pop() {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>{});
        Entry e = heap_.back();
        heap_.pop_back();
        return e;
    }
    bool empty() const { return heap_.empty(); }
    size_t size() const { return heap_.size(); }

private:
    std::vector<Entry> heap_;
    uint64_t order_ = 0;
};
