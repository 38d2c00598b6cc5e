#pragma once
// Frames of exactly one fixed physics step each (0.02 s of real time, counted in double so
// that no step is lost to rounding), for tests that count steps.
#include "tests/support/TestGame.h"

constexpr double kPhysicsStep = 0.02;

inline void physicsSteps(TestGame& g, int n) {
    for (int i = 0; i < n; ++i) g.game().frame(kPhysicsStep);
}
