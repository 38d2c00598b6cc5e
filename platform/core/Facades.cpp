// The small facades game code and the platform's kits call: log, time, keyboard, scenes, random
// numbers and the run's services.
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scenes.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/run/Run.h"

// Each facade looks up the current run again at every call and keeps no pointer to it. The warning
// prefix is added here and goes through the same write as plain lines, while errors go to the
// log's own error().
void Log(const std::string& line) { Run::current().log().write(line); }
void LogWarning(const std::string& line) { Run::current().log().write("warning: " + line); }
void LogError(const std::string& line) { Run::current().log().error(line); }
void RunGuarded(const std::function<void()>& call) { Run::current().log().guarded(call); }

namespace Time {
float deltaTime() { return Run::current().clock().deltaTime(); }
float unscaledDeltaTime() { return Run::current().clock().unscaledDeltaTime(); }
double time() { return Run::current().clock().time(); }
double unscaledTime() { return Run::current().clock().unscaledTime(); }
float timeScale() { return Run::current().clock().timeScale(); }
void setTimeScale(float s) { Run::current().clock().setTimeScale(s); }
// Read from the constant, not from the run's clock, so setTimeScale has no effect on it.
float fixedDeltaTime() { return kFixedDeltaTime; }
long long frameCount() { return Run::current().clock().frame(); }
}  // namespace Time

namespace Input {
bool GetKey(Key k) { return Run::current().input().held(k); }
bool GetKeyDown(Key k) { return Run::current().input().down(k); }
bool GetKeyUp(Key k) { return Run::current().input().up(k); }
bool TakeKeyDown(Key k) { return Run::current().input().takeDown(k); }
bool GetPadButton(PadButton b) { return Run::current().input().held(b); }
bool GetPadButtonDown(PadButton b) { return Run::current().input().down(b); }
bool GetPadButtonUp(PadButton b) { return Run::current().input().up(b); }
bool TakePadButtonDown(PadButton b) { return Run::current().input().takeDown(b); }
float GetPadAxis(PadAxis a) { return Run::current().input().axis(a); }
float GetPadAxisLast(PadAxis a) { return Run::current().input().lastAxis(a); }
InputDevice LastDevice() { return Run::current().input().lastDevice(); }
}  // namespace Input

namespace {
// Keys outside the digit and letter ranges. keyFromName and keyName both scan this table, so one
// entry serves both directions; a key without an entry is named "?". Order is free here because
// each name carries its key.
const std::pair<const char*, Key> kNamedKeys[] = {
    {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"up", Key::Up},
    {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right}, {"f1", Key::F1},
    {"f11", Key::F11},       {"f2", Key::F2}, {"tab", Key::Tab}};
// A name's position is its enum value, so these must stay in the order of PadButton: "west" at
// index 2 is PadButton::West. The assertion below compares only the counts and would not notice
// two swapped names.
constexpr const char* kPadButtonNames[] = {"south", "east", "west", "north", "back", "start", "left-stick", "right-stick",
                                           "left-shoulder", "right-shoulder", "dpad-up", "dpad-down", "dpad-left", "dpad-right"};
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(PadButton::Count));
constexpr const char* kPadAxisNames[] = {"left-x", "left-y", "right-x", "right-y", "left-trigger", "right-trigger"};
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::Count));

// Turns a name into the enum value at the same index: "start" is found at 5 and becomes
// PadButton::Start. The match is exact and case-sensitive, and an unknown name gives an empty
// optional.
template <class E, size_t N>
std::optional<E> fromNames(const char* const (&names)[N], const std::string& n) {
    for (size_t i = 0; i < N; ++i)
        if (n == names[i]) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

std::optional<PadButton> padButtonFromName(const std::string& n) { return fromNames<PadButton>(kPadButtonNames, n); }
// The comparison keeps Count and anything above it from indexing past the table. The "?" given
// instead is not a name that padButtonFromName reads back.
std::string padButtonName(PadButton b) { return b < PadButton::Count ? kPadButtonNames[static_cast<size_t>(b)] : "?"; }
std::optional<PadAxis> padAxisFromName(const std::string& n) { return fromNames<PadAxis>(kPadAxisNames, n); }
std::string padAxisName(PadAxis a) { return a < PadAxis::Count ? kPadAxisNames[static_cast<size_t>(a)] : "?"; }

std::optional<Key> keyFromName(const std::string& n) {
    // Digits and letters are computed as offsets, so "7" becomes Digit0 + 7. This needs Digit0 to
    // Digit9 and A to Z to stay contiguous and in order in Key. The size test lets "f1" pass on to
    // the table instead of being read as "f".
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (n[0] - '0'));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    for (auto& [name, k] : kNamedKeys)
        if (n == name) return k;
    return std::nullopt;
}

std::string keyName(Key k) {
    const int i = static_cast<int>(k);
    // The inverse of the offsets in keyFromName, under the same need for contiguous ranges: Key::C
    // lies 2 after Key::A and gives "c".
    if (k >= Key::Digit0 && k <= Key::Digit9) return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Digit0))));
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('a' + (i - static_cast<int>(Key::A))));
    for (auto& [name, named] : kNamedKeys)
        if (k == named) return name;
    return "?";
}

namespace Scenes {
// Only hands the name to the run's requests; nothing is loaded in this function.
void Load(const std::string& name) { Run::current().requests().request(name); }
SceneLoadHandle LoadInBackground(const std::string& name) {
    Run& r = Run::current();
    SceneFactory* factory = r.requests().factory();
    // Without a factory the caller still gets a handle, a default-constructed one, and the log
    // tells why.
    if (!factory) {
        r.log().error("background load of " + name + ": no scene factory in this run");
        return {};
    }
    return SceneLoadHandle(factory->loadInBackground(name));
}
const std::string& activeName() { return Run::current().scene().name(); }
Data Peek(const std::string& name) {
    Run& r = Run::current();
    SceneFactory* factory = r.requests().factory();
    // Set beforehand for the case without a factory; otherwise the same string is passed to
    // sceneData. Null data counts as failure: it is logged with this text and still returned, so
    // callers have to check isNull().
    std::string error = "no scene factory in this run";
    Data d = factory ? factory->sceneData(name, error) : Data{};
    if (d.isNull()) r.log().error("scene data of " + name + ": " + error);
    return d;
}
}  // namespace Scenes

namespace Random {
int Range(int lo, int hi) { return Run::current().random().range(lo, hi); }
float Range(float lo, float hi) { return Run::current().random().range(lo, hi); }
// The float literals select the float overload. With 0 and 1 as integers the other Range would be
// called, whose upper bound is exclusive, and the result could only be 0.
float value() { return Range(0.0f, 1.0f); }
}  // namespace Random

namespace servicedetail {
// Uses currentOrNull, so asking outside a run gives null, just as a missing service does, and
// nothing is logged.
void* find(std::type_index type) {
    Run* r = Run::currentOrNull();
    return r ? r->services().find(type) : nullptr;
}

void* require(std::type_index type, const char* what) {
    Run& r = Run::current();
    void* s = r.services().find(type);
    // The order matters: firstMiss is asked only after a failed lookup, and its answer decides
    // whether the line is written. Null is returned either way, so the caller must still test the
    // result.
    if (!s && r.services().firstMiss(type)) r.log().error(std::string("no ") + what + " in this run");
    return s;
}
}  // namespace servicedetail
