#pragma once
// Values in numbered slots that are reused: a freed slot goes back on a free list (the most
// recently freed is taken first) and its generation moves on, so an id kept from before no
// longer matches. A generation is odd while its slot is in use.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

template <class T>
class SlotTable {
public:
    struct Id {
        uint32_t index;
        uint32_t generation;
    };

    // A slot holding T{}.
    Id acquire() {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<uint32_t>(values_.size());
            values_.emplace_back();
            generations_.push_back(0);
        }
        return {i, ++generations_[i]};
    }

    // The value goes back to T{} (releasing what it held); a slot already free stays as it is.
    // `i` is one of the table's slots (below size()).
    void release(uint32_t i) {
        if (!(generations_[i] & 1u)) return;
        values_[i] = T{};
        ++generations_[i];
        free_.push_back(i);
    }

    bool inUse(uint32_t i) const { return i < generations_.size() && (generations_[i] & 1u); }
    bool holds(Id id) const {
        return id.index < generations_.size() && generations_[id.index] == id.generation && (id.generation & 1u);
    }
    uint32_t generation(uint32_t i) const { return generations_[i]; }
    Id idOf(uint32_t i) const { return {i, generations_[i]}; }

    // Any slot below size(), free ones holding T{}.
    T& operator[](size_t i) { return values_[i]; }
    const T& operator[](size_t i) const { return values_[i]; }
    // Every slot by index, free ones holding T{}.
    std::span<T> all() { return values_; }
    size_t size() const { return values_.size(); }
    size_t inUseCount() const { return values_.size() - free_.size(); }

    void clear() {
        values_.clear();
        generations_.clear();
        free_.clear();
    }

private:
    std::vector<T> values_;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_;
};
