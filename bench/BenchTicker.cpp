#include "bench/BenchTicker.h"

void BenchTicker::describe(Describe<BenchTicker>& d) {
    d.field("label", &BenchTicker::label).field("speed", &BenchTicker::speed).field("group", &BenchTicker::group);
    d.op("Tick", &BenchTicker::Tick).op("EveryFrame", &BenchTicker::EveryFrame).op("EveryWait", &BenchTicker::EveryWait);
}

TimedSequence BenchTicker::EveryFrame() {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TimedSequence BenchTicker::EveryWait() {
    for (;;) {
        ++ticks;
        co_await Wait(0);
    }
}
