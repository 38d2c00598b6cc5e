#pragma once
// A class-wide field that lives for one run of the game (one engine instance), not for the
// process, so fresh runs can start side by side:
//   static inline RunStatic<Ref<LevelManager>> instanceLM;
//   instanceLM.get() = this;
#include <cstddef>
#include <memory>

namespace runstatic {
size_t allocateSlot();
// The current run's value in `slot`, made by `make` on first use.
void* valueInCurrentRun(size_t slot, std::shared_ptr<void> (*make)());
}  // namespace runstatic

template <class T>
class RunStatic {
public:
    T& get() const { return *static_cast<T*>(runstatic::valueInCurrentRun(slot_, &make)); }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

private:
    static std::shared_ptr<void> make() { return std::make_shared<T>(); }
    size_t slot_ = runstatic::allocateSlot();
};
