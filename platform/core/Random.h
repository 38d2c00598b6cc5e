#pragma once
// The run's one seeded generator, so that a seed and a script replay exactly (on any
// standard library).
namespace Random {
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxExclusive);
float value();  // [0, 1)
}  // namespace Random
