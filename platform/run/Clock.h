#pragma once
// The run's clock. A frame's real time is capped at 1/3 s, so that a stall never skips a
// countdown, then scaled; the scaled time owes fixed physics steps of 0.02 s. Clocks add in
// double precision and a time is reached to within a microsecond, so frame times that arrive
// rounded (0.02 as a float) reach whole seconds, and owe their step, on the frame they should.
#include <algorithm>

#include "platform/core/Time.h"

class Clock {
public:
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    static constexpr double kFixedStep = 0.02;
    static constexpr double kEpsilon = 1e-6;

    void beginFrame(double realSeconds);

    // A physics step is owed: it starts (deltaTime is the fixed step until it ends).
    bool beginPhysicsStep();
    void endPhysicsStep() { inPhysicsStep_ = false; }

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inPhysicsStep_ ? Time::kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    long long frame() const { return frame_; }
    float timeScale() const { return timeScale_; }
    // Play freezes at the frozen scale, never at 0.
    void setTimeScale(float s) { timeScale_ = std::max(s, Time::kFrozenTimeScale); }
    // What is due by now: times up to the present, give or take the tolerance.
    double dueLimit() const { return time_ + kEpsilon; }

private:
    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    long long frame_ = 0;
    double physicsOwed_ = 0;  // scaled seconds not yet covered by fixed steps
    bool inPhysicsStep_ = false;
};
