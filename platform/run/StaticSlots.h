#pragma once
// The values of class-wide fields (RunStatic) for one run, by the slot number each field
// took at start-up; a value is made on first use and lives as long as the run.
#include <cstddef>
#include <memory>
#include <vector>

class StaticSlots {
public:
    using Make = std::shared_ptr<void> (*)();
    void* get(size_t slot, Make make) {
        if (slot >= values_.size()) values_.resize(slot + 1);
        if (!values_[slot]) values_[slot] = make();
        return values_[slot].get();
    }

private:
    std::vector<std::shared_ptr<void>> values_;
};
