#include "platform/input/Bindings.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Services.h"

namespace {
constexpr const char* kNames[] = {
    "MoveForward", "MoveBack", "MoveLeft", "MoveRight", "TurnLeft", "TurnRight",
    "Accelerate", "Brake", "SteerLeft", "SteerRight", "SwitchView", "EnterExit",
    "Use", "Confirm", "Back", "Pause", "Restart", "Home", "Objectives", "Settings", "Yes", "No",
    "DanceLeft", "DanceUp", "DanceDown", "DanceRight",
    "Choice1", "Choice2", "Choice3", "Choice4", "Choice5", "Choice6", "Choice7", "Choice8", "Choice9",
    "Fullscreen", "DebugOverlay", "DebugFail", "DebugWin",
    "FocusUp", "FocusDown", "FocusLeft", "FocusRight", "FocusNext", "Press"};
static_assert(std::size(kNames) == static_cast<size_t>(Action::Count));

Key digit(int n) { return static_cast<Key>(static_cast<int>(Key::Digit0) + n); }

Bindings makeDefaults() {
    Bindings b;
    const auto keys = [&](Action a, std::vector<Key> k) { b.bind(a, {std::move(k), {}, {}}); };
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
    keys(Action::DebugFail, {Key::Digit0});
    keys(Action::DebugWin, {Key::Digit1});
    keys(Action::FocusUp, {Key::Up});
    keys(Action::FocusDown, {Key::Down});
    keys(Action::FocusLeft, {Key::Left});
    keys(Action::FocusRight, {Key::Right});
    keys(Action::FocusNext, {Key::Tab});
    keys(Action::Press, {Key::Enter});

    const auto axis = [&](Action a, PadAxis x, bool positive) { b.bindAxis(a, {x, positive}); };
    axis(Action::MoveForward, PadAxis::LeftY, false);
    axis(Action::MoveBack, PadAxis::LeftY, true);
    axis(Action::MoveLeft, PadAxis::LeftX, false);
    axis(Action::MoveRight, PadAxis::LeftX, true);
    axis(Action::SteerLeft, PadAxis::LeftX, false);
    axis(Action::SteerRight, PadAxis::LeftX, true);
    axis(Action::TurnLeft, PadAxis::RightX, false);
    axis(Action::TurnRight, PadAxis::RightX, true);
    axis(Action::Accelerate, PadAxis::RightTrigger, true);
    axis(Action::Brake, PadAxis::LeftTrigger, true);
    const auto button = [&](Action a, PadButton p) { b.bindButton(a, p); };
    button(Action::Use, PadButton::South);
    button(Action::Confirm, PadButton::South);
    button(Action::Back, PadButton::East);
    button(Action::EnterExit, PadButton::North);
    button(Action::SwitchView, PadButton::West);
    button(Action::Pause, PadButton::Start);
    button(Action::Objectives, PadButton::Back);
    button(Action::DanceLeft, PadButton::DpadLeft);
    button(Action::DanceUp, PadButton::DpadUp);
    button(Action::DanceDown, PadButton::DpadDown);
    button(Action::DanceRight, PadButton::DpadRight);
    button(Action::FocusUp, PadButton::DpadUp);
    button(Action::FocusDown, PadButton::DpadDown);
    button(Action::FocusLeft, PadButton::DpadLeft);
    button(Action::FocusRight, PadButton::DpadRight);
    button(Action::FocusNext, PadButton::RightShoulder);
    button(Action::Press, PadButton::South);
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

bool Bindings::bound(Action a, Key k) const { return std::ranges::find(of(a).keys, k) != of(a).keys.end(); }

bool Bindings::bound(Action a, PadButton p) const { return std::ranges::find(of(a).buttons, p) != of(a).buttons.end(); }

namespace {
std::string keyGlyph(Key k) {
    switch (k) {
        case Key::Escape: return "Esc";
        case Key::Space: return "Space";
        case Key::Enter: return "Enter";
        case Key::Tab: return "Tab";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::F1: return "F1";
        case Key::F11: return "F11";
        default: {
            std::string name = keyName(k);
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return name;
        }
    }
}

std::string buttonGlyph(PadButton b) {
    constexpr const char* kGlyphs[] = {"A", "B", "X", "Y", "Back", "Start", "LS", "RS", "LB", "RB", "D-pad Up", "D-pad Down",
                                       "D-pad Left", "D-pad Right"};
    static_assert(std::size(kGlyphs) == static_cast<size_t>(PadButton::Count));
    return kGlyphs[static_cast<size_t>(b)];
}

std::string axisGlyph(PadAxis a) {
    constexpr const char* kGlyphs[] = {"L-stick", "L-stick", "R-stick", "R-stick", "LT", "RT"};
    static_assert(std::size(kGlyphs) == static_cast<size_t>(PadAxis::Count));
    return kGlyphs[static_cast<size_t>(a)];
}
}  // namespace

std::string promptFor(Action a, InputDevice d) {
    const ActionBinding& b = Bindings::current().of(a);
    if (d == InputDevice::Keyboard) return b.keys.empty() ? "" : keyGlyph(b.keys.front());
    if (!b.buttons.empty()) return buttonGlyph(b.buttons.front());
    return b.axes.empty() ? "" : axisGlyph(b.axes.front().axis);
}

namespace Input {
namespace {
constexpr float kAxisHeld = 0.5f;

// How far an axis is pushed in the bound direction, now or in the last frame.
float along(const AxisBinding& x, bool last) {
    const float v = last ? GetPadAxisLast(x.axis) : GetPadAxis(x.axis);
    return std::max(0.0f, x.positive ? v : -v);
}

template <class KeyTest, class ButtonTest, class AxisTest>
bool any(Action a, KeyTest key, ButtonTest button, AxisTest axis) {
    const ActionBinding& b = Bindings::current().of(a);
    return std::ranges::any_of(b.keys, key) || std::ranges::any_of(b.buttons, button) || std::ranges::any_of(b.axes, axis);
}

bool axisHeld(const AxisBinding& x) { return along(x, false) >= kAxisHeld; }
bool axisDown(const AxisBinding& x) { return axisHeld(x) && along(x, true) < kAxisHeld; }
bool axisUp(const AxisBinding& x) { return !axisHeld(x) && along(x, true) >= kAxisHeld; }
}  // namespace

bool GetAction(Action a) { return any(a, GetKey, GetPadButton, axisHeld); }
bool GetActionDown(Action a) { return any(a, GetKeyDown, GetPadButtonDown, axisDown); }
bool GetActionUp(Action a) { return any(a, GetKeyUp, GetPadButtonUp, axisUp); }

bool TakeActionDown(Action a) {
    const ActionBinding& b = Bindings::current().of(a);
    bool took = std::ranges::any_of(b.axes, axisDown);
    for (Key k : b.keys) took = TakeKeyDown(k) || took;
    for (PadButton p : b.buttons) took = TakePadButtonDown(p) || took;
    return took;
}

float ActionAxis(Action negative, Action positive) {
    const auto amount = [](Action a) {
        const ActionBinding& b = Bindings::current().of(a);
        if (std::ranges::any_of(b.keys, GetKey) || std::ranges::any_of(b.buttons, GetPadButton)) return 1.0f;
        float most = 0;
        for (const AxisBinding& x : b.axes) most = std::max(most, along(x, false));
        return std::min(most, 1.0f);
    };
    return amount(positive) - amount(negative);
}
}  // namespace Input
