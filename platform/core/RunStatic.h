#pragma once
// A class-wide field that lives for one run of the game (one engine instance), not for the
// process, so fresh runs can start side by side:
//   static inline RunStatic<Ref<LevelManager>> instanceLM;
//   instanceLM.get() = this;
#include <cstddef>

#include "platform/core/Run.h"

size_t allocateRunStaticSlot();

template <class T>
class RunStatic {
public:
    T& get() const { return Run::current().staticSlot<T>(slot_); }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

private:
    size_t slot_ = allocateRunStaticSlot();
};
