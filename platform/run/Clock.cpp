/*
 * Adds each frame's capped and scaled time to the clocks and hands out the physics steps it owes,
 * one per call.
 */
#include "platform/run/Clock.h"

void Clock::beginFrame(double real) {
    ++frame_;
    const double unscaled = std::clamp(real, 0.0, kMaxFrameTime);
    const double scaled = unscaled * timeScale_;
    unscaledDeltaTime_ = static_cast<float>(unscaled);
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    unscaledTime_ += unscaled;
    physicsOwed_ += scaled;
}

bool Clock::beginPhysicsStep() {
    // At scale 1 a frame of 0.05 s grants two steps and carries 0.01 s over to the next frame.
    if (physicsOwed_ < kFixedStep - kEpsilon) return false;
    // A step may be granted up to kEpsilon early; the floor at zero keeps that from becoming a
    // debt.
    physicsOwed_ = std::max(0.0, physicsOwed_ - kFixedStep);
    inPhysicsStep_ = true;
    return true;
}
