/*
 * Registers the ticker's fields and operations by name, and supplies two endless sequences that
 * share the `ticks` counter.
 */
#include "bench/BenchTicker.h"

void BenchTicker::describe(Describe<BenchTicker>& d) {
    d.field("label", &BenchTicker::label, "a text field, as a game component has")
        .field("speed", &BenchTicker::speed, "a number field")
        .field("group", &BenchTicker::group, "a reference field");
    // CoreBench passes this string to Invoke and InvokeRepeating, so rename both together.
    d.op("Tick", &BenchTicker::Tick, "counts one tick")
        .op("EveryFrame", &BenchTicker::EveryFrame, "counts a tick every frame, for good")
        .op("EveryWait", &BenchTicker::EveryWait, "counts a tick after every zero-second wait, for good");
}

TimedSequence BenchTicker::EveryFrame() {
    for (;;) {
        // Counted before suspending: after three resumes from the wait, this loop has added four.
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
