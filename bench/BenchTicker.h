#pragma once
// The component the core benchmarks drive: a per-frame call that does almost nothing, so the
// figures show what the engine itself costs per call, per resume and per delayed call.
#include "platform/Platform.h"

class BenchTicker : public Component {
    BUSY_COMPONENT(BenchTicker)
public:
    std::string label;
    float speed = 1;
    Ref<SceneObject> group;
    long long ticks = 0;

    void update() override { ++ticks; }
    void Tick() { ++ticks; }
    TimedSequence EveryFrame();  // resumes once a frame, for good
    TimedSequence EveryWait();   // waits 0 s of game time, for good: the timed-wait path
};
