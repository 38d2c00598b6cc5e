// The small facades game code calls: log, time, keyboard, scenes, random, class-wide slots.
#include <algorithm>
#include <atomic>
#include <random>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Run.h"
#include "platform/core/RunStatic.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"

void Log(const std::string& line) { Run::current().log(line); }
void LogWarning(const std::string& line) { Run::current().log("warning: " + line); }
void LogError(const std::string& line) { Run::current().logError(line); }

namespace Time {
float deltaTime() {
    Run& r = Run::current();
    return r.inPhysicsStep ? kFixedDeltaTime : r.deltaTime;
}
float unscaledDeltaTime() { return Run::current().unscaledDeltaTime; }
double time() { return Run::current().time; }
double unscaledTime() { return Run::current().unscaledTime; }
float timeScale() { return Run::current().timeScale; }
void setTimeScale(float s) { Run::current().timeScale = std::max(s, kFrozenTimeScale); }
float fixedDeltaTime() { return kFixedDeltaTime; }
long long frameCount() { return Run::current().frame; }
}  // namespace Time

namespace Input {
bool GetKey(Key k) { return Run::current().keyHeld(k); }
bool GetKeyDown(Key k) { return Run::current().keyDown(k); }
bool GetKeyUp(Key k) { return Run::current().keyUp(k); }
bool TakeKeyDown(Key k) { return Run::current().takeKeyDown(k); }
}  // namespace Input

namespace {
const std::pair<const char*, Key> kNamedKeys[] = {
    {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"up", Key::Up},
    {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right}, {"f1", Key::F1}};
}  // namespace

std::optional<Key> keyFromName(const std::string& n) {
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (n[0] - '0'));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    for (auto& [name, k] : kNamedKeys)
        if (n == name) return k;
    return std::nullopt;
}

std::string keyName(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::Digit0 && k <= Key::Digit9) return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Digit0))));
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('a' + (i - static_cast<int>(Key::A))));
    for (auto& [name, named] : kNamedKeys)
        if (k == named) return name;
    return "?";
}

namespace Scenes {
void Load(const std::string& name) { Run::current().requestScene(name); }
SceneLoadHandle LoadInBackground(const std::string& name) {
    Run& r = Run::current();
    if (!r.factory()) {
        r.logError("background load of " + name + ": no scene factory in this run");
        return {};
    }
    return SceneLoadHandle(r.factory()->loadInBackground(name));
}
const std::string& activeName() { return Run::current().sceneName; }
}  // namespace Scenes

namespace Random {
int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Run::current().rng());
}
float Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Run::current().rng());
}
float value() { return Range(0.0f, 1.0f); }
}  // namespace Random

size_t allocateRunStaticSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}
