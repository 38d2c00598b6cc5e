#include "platform/input/Bindings.h"

#include "platform/core/Services.h"

namespace {
constexpr const char* kNames[] = {
    "MoveForward", "MoveBack", "MoveLeft", "MoveRight", "TurnLeft", "TurnRight",
    "Accelerate", "Brake", "SteerLeft", "SteerRight", "SwitchView", "EnterExit",
    "Use", "Confirm", "Back", "Pause", "Restart", "Home", "Objectives", "Settings", "Yes", "No",
    "DanceLeft", "DanceUp", "DanceDown", "DanceRight",
    "Choice1", "Choice2", "Choice3", "Choice4", "Choice5", "Choice6", "Choice7", "Choice8", "Choice9",
    "Fullscreen", "DebugOverlay", "Inspector", "DebugFail", "DebugWin"};
static_assert(std::size(kNames) == static_cast<size_t>(Action::Count));

Key digit(int n) { return static_cast<Key>(static_cast<int>(Key::Digit0) + n); }

Bindings makeDefaults() {
    Bindings b;
    const auto keys = [&](Action a, std::vector<Key> k) { b.bind(a, {std::move(k)}); };
    keys(Action::MoveForward, {Key::W, Key::Up});
    keys(Action::MoveBack, {Key::S, Key::Down});
    keys(Action::MoveLeft, {Key::A, Key::Left});
    keys(Action::MoveRight, {Key::D, Key::Right});
    keys(Action::TurnLeft, {Key::Q});
    keys(Action::TurnRight, {Key::E});
    keys(Action::Accelerate, {Key::W, Key::Up});
    keys(Action::Brake, {Key::S, Key::Down});
    keys(Action::SteerLeft, {Key::A, Key::Left});
    keys(Action::SteerRight, {Key::D, Key::Right});
    keys(Action::SwitchView, {Key::C});
    keys(Action::EnterExit, {Key::F});
    keys(Action::Use, {Key::Space, Key::E});
    keys(Action::Confirm, {Key::Enter});
    keys(Action::Back, {Key::Escape});
    keys(Action::Pause, {Key::Escape, Key::P});
    keys(Action::Restart, {Key::R});
    keys(Action::Home, {Key::H});
    keys(Action::Objectives, {Key::T});
    keys(Action::Settings, {Key::S});
    keys(Action::Yes, {Key::Y});
    keys(Action::No, {Key::N});
    keys(Action::DanceLeft, {Key::Left});
    keys(Action::DanceUp, {Key::Up});
    keys(Action::DanceDown, {Key::Down});
    keys(Action::DanceRight, {Key::Right});
    for (int n = 1; n <= 9; ++n) keys(choiceAction(n), {digit(n)});
    keys(Action::Fullscreen, {Key::F11});
    keys(Action::DebugOverlay, {Key::F1});
    keys(Action::Inspector, {Key::F2});
    keys(Action::DebugFail, {Key::Digit0});
    keys(Action::DebugWin, {Key::Digit1});
    return b;
}
}  // namespace

const char* actionName(Action a) { return a < Action::Count ? kNames[static_cast<size_t>(a)] : "?"; }

std::optional<Action> actionFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Action>(i);
    return std::nullopt;
}

Action choiceAction(int number) { return static_cast<Action>(static_cast<int>(Action::Choice1) + number - 1); }

const Bindings& Bindings::defaults() {
    static const Bindings b = makeDefaults();
    return b;
}

const Bindings& Bindings::current() {
    const Bindings* given = Services::Find<Bindings>();
    return given ? *given : defaults();
}

bool Bindings::bound(Action a, Key k) const {
    for (Key bound : of(a).keys)
        if (bound == k) return true;
    return false;
}

namespace Input {
namespace {
template <class Test>
bool anyKey(Action a, Test test) {
    for (Key k : Bindings::current().of(a).keys)
        if (test(k)) return true;
    return false;
}
}  // namespace

bool GetAction(Action a) { return anyKey(a, GetKey); }
bool GetActionDown(Action a) { return anyKey(a, GetKeyDown); }
bool GetActionUp(Action a) { return anyKey(a, GetKeyUp); }

bool TakeActionDown(Action a) {
    bool took = false;
    for (Key k : Bindings::current().of(a).keys) took = TakeKeyDown(k) || took;
    return took;
}

float ActionAxis(Action negative, Action positive) {
    return (GetAction(positive) ? 1.0f : 0.0f) - (GetAction(negative) ? 1.0f : 0.0f);
}
}  // namespace Input
