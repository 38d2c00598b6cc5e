#pragma once
// Game time. deltaTime is scaled (inside a physics step it is the fixed step); the time scale
// freezes play at 0.00001, never 0.
namespace Time {
constexpr float kFixedDeltaTime = 0.02f;
constexpr float kFrozenTimeScale = 0.00001f;
float deltaTime();
float unscaledDeltaTime();
double time();          // scaled seconds since the run started
double unscaledTime();
float timeScale();
void setTimeScale(float scale);
float fixedDeltaTime();
long long frameCount();
}  // namespace Time
