/*
 * Answers questions about actions by looking up the keys, pad buttons and axes bound to them and
 * asking the input layer about those. Two constant tables, indexed by the action's number, give
 * names, titles and groups; a third table of bindings is filled in code and serves when the run
 * provides none. The input queries and prompts fetch the current bindings anew on each call, so
 * they hold no binding state of their own. The groups matter only to the clash search, which lets
 * one key serve actions that are not used together.
 */
#include "platform/input/Bindings.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Services.h"

namespace {
// Indexed by the number of the action, so the order must follow the Action enum. The assert below
// catches a missing or extra entry, but not two that are swapped.
constexpr const char* kNames[] = {
    "MoveForward", "MoveBack", "MoveLeft", "MoveRight", "TurnLeft", "TurnRight",
    "Accelerate", "Brake", "SteerLeft", "SteerRight", "SwitchView", "EnterExit",
    "Use", "Confirm", "Back", "Pause", "Restart", "Home", "Objectives", "Settings", "Yes", "No",
    "DanceLeft", "DanceUp", "DanceDown", "DanceRight",
    "Choice1", "Choice2", "Choice3", "Choice4", "Choice5", "Choice6", "Choice7", "Choice8", "Choice9",
    "Fullscreen", "DebugOverlay", "Inspector", "DebugFail", "DebugWin",
    "FocusUp", "FocusDown", "FocusLeft", "FocusRight", "FocusNext", "Press"};
static_assert(std::size(kNames) == static_cast<size_t>(Action::Count));

// Which actions are used alongside each other, so that one key may not do two of them.
enum class Group : uint8_t { Walk, Drive, Play, Screen, Focus, Dance, Window };

// The group decides which actions may share a control; the title is the text shown to the player.
struct ActionFacts {
    Group group;
    const char* title;
};

// Same order as Action. EnterExit sits in Play and not in Drive because it serves both on foot and
// in the car: it may not share a key with Use or Pause, yet may share one with Accelerate.
constexpr ActionFacts kFacts[] = {
    {Group::Walk, "Walk forward"}, {Group::Walk, "Walk back"}, {Group::Walk, "Walk left"}, {Group::Walk, "Walk right"},
    {Group::Walk, "Turn the camera left"}, {Group::Walk, "Turn the camera right"},
    {Group::Drive, "Accelerate"}, {Group::Drive, "Brake and reverse"}, {Group::Drive, "Steer left"}, {Group::Drive, "Steer right"},
    {Group::Drive, "Switch the car's view"}, {Group::Play, "Get in and out"},
    {Group::Play, "Action button"}, {Group::Screen, "Confirm"}, {Group::Screen, "Back"}, {Group::Play, "Pause"},
    {Group::Play, "Restart"}, {Group::Play, "Home"}, {Group::Play, "Objectives"}, {Group::Screen, "Settings"},
    {Group::Screen, "Yes"}, {Group::Screen, "No"},
    {Group::Dance, "Dance left"}, {Group::Dance, "Dance up"}, {Group::Dance, "Dance down"}, {Group::Dance, "Dance right"},
    {Group::Screen, "Choice 1"}, {Group::Screen, "Choice 2"}, {Group::Screen, "Choice 3"}, {Group::Screen, "Choice 4"},
    {Group::Screen, "Choice 5"}, {Group::Screen, "Choice 6"}, {Group::Screen, "Choice 7"}, {Group::Screen, "Choice 8"},
    {Group::Screen, "Choice 9"},
    {Group::Window, "Full screen"}, {Group::Window, "Debug overlay"}, {Group::Window, "Inspector"}, {Group::Window, "Debug: fail the level"},
    {Group::Window, "Debug: win the level"},
    {Group::Focus, "Focus up"}, {Group::Focus, "Focus down"}, {Group::Focus, "Focus left"}, {Group::Focus, "Focus right"},
    {Group::Focus, "Focus on the next button"}, {Group::Focus, "Press the focused button"}};
static_assert(std::size(kFacts) == static_cast<size_t>(Action::Count));

// Indexes the table unchecked, so the action must be below Count.
Group groupOf(Action a) { return kFacts[static_cast<size_t>(a)].group; }

// Relies on the digit keys following each other in Key, from Digit0 upwards; n is 0 to 9.
Key digit(int n) { return static_cast<Key>(static_cast<int>(Key::Digit0) + n); }

Bindings makeDefaults() {
    Bindings b;
    // bind replaces the whole entry, with empty buttons and axes, so the keys must be set before
    // the pad controls are appended further down; the other way round would wipe them.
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
    // E also turns the camera right. Use is in Play and TurnRight in Walk, so the clash search
    // does not count this as a conflict.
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
    // For n = 3 this binds Digit3 to Choice3.
    for (int n = 1; n <= 9; ++n) keys(choiceAction(n), {digit(n)});
    keys(Action::Fullscreen, {Key::F11});
    keys(Action::DebugOverlay, {Key::F1});
    keys(Action::Inspector, {Key::F2});
    keys(Action::DebugFail, {Key::Digit0});
    keys(Action::DebugWin, {Key::Digit1});
    keys(Action::FocusUp, {Key::Up});
    keys(Action::FocusDown, {Key::Down});
    keys(Action::FocusLeft, {Key::Left});
    keys(Action::FocusRight, {Key::Right});
    keys(Action::FocusNext, {Key::Tab});
    keys(Action::Press, {Key::Enter});

    // Up and left are the negative ends of a stick, hence false for MoveForward and MoveLeft; the
    // triggers are bound at their positive end.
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

const char* actionTitle(Action a) { return a < Action::Count ? kFacts[static_cast<size_t>(a)].title : "?"; }

const char* actionName(Action a) { return a < Action::Count ? kNames[static_cast<size_t>(a)] : "?"; }

// Exact, case-sensitive match; an unknown or empty name gives no action.
std::optional<Action> actionFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Action>(i);
    return std::nullopt;
}

// Choice1 to Choice9 must stay consecutive in the enum. The number is not checked: 1 gives
// Choice1, while 10 would run on into Fullscreen.
Action choiceAction(int number) { return static_cast<Action>(static_cast<int>(Action::Choice1) + number - 1); }

// Built on the first call and kept until the program ends, so the reference stays good.
const Bindings& Bindings::defaults() {
    static const Bindings b = makeDefaults();
    return b;
}

// The service is looked up on each call, so bindings provided later count from the next query on.
const Bindings& Bindings::current() {
    const Bindings* given = Services::Find<Bindings>();
    return given ? *given : defaults();
}

bool Bindings::bound(Action a, Key k) const { return std::find(of(a).keys.begin(), of(a).keys.end(), k) != of(a).keys.end(); }

bool Bindings::bound(Action a, PadButton p) const { return std::find(of(a).buttons.begin(), of(a).buttons.end(), p) != of(a).buttons.end(); }

namespace {
// Works for keys and pad buttons alike, through the matching overload of bound; axes are not
// compared. Returns the first clash in enum order. With the defaults, W for MoveLeft clashes with
// MoveForward, but W for Brake clashes with Accelerate, since MoveForward is in another group and
// is passed over.
template <class Control>
std::optional<Action> clashIn(const Bindings& b, Action a, Control c) {
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const Action other = static_cast<Action>(i);
        if (other != a && groupOf(other) == groupOf(a) && b.bound(other, c)) return other;
    }
    return std::nullopt;
}
}  // namespace

std::optional<Action> Bindings::clashOf(Action a, Key k) const { return clashIn(*this, a, k); }

std::optional<Action> Bindings::clashOf(Action a, PadButton b) const { return clashIn(*this, a, b); }

// The order of the keys counts too: {W, Up} differs from {Up, W}, as the first key is the one
// prompts show.
bool Bindings::operator==(const Bindings& o) const { return bindings_ == o.bindings_; }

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
            // toupper is undefined for negative values other than EOF, so the character goes
            // through unsigned char first.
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
    // Both axes of a stick share one text, so a prompt does not tell the direction.
    constexpr const char* kGlyphs[] = {"L-stick", "L-stick", "R-stick", "R-stick", "LT", "RT"};
    static_assert(std::size(kGlyphs) == static_cast<size_t>(PadAxis::Count));
    return kGlyphs[static_cast<size_t>(a)];
}
}  // namespace

std::string promptFor(Action a, InputDevice d) { return glyphOf(Bindings::current().of(a), d); }

// On a pad a button wins over an axis. By default Accelerate has no button and reads "RT", while
// MoveForward reads "L-stick".
std::string glyphOf(const ActionBinding& b, InputDevice d) {
    if (d == InputDevice::Keyboard) return b.keys.empty() ? "" : keyGlyph(b.keys.front());
    if (!b.buttons.empty()) return buttonGlyph(b.buttons.front());
    return b.axes.empty() ? "" : axisGlyph(b.axes.front().axis);
}

namespace Input {
namespace {
constexpr float kAxisHeld = 0.5f;

// How far an axis is pushed in the bound direction, now or in the last frame.
float along(const AxisBinding& x, bool last) {
    // A push the other way counts as 0. With LeftY at -0.8, MoveForward gets 0.8 and MoveBack gets
    // 0.
    const float v = last ? GetPadAxisLast(x.axis) : GetPadAxis(x.axis);
    return std::max(0.0f, x.positive ? v : -v);
}

// One control passing its test is enough. The controls are tested one by one, so pressing Up while
// W is held reports MoveForward as going down again.
template <class KeyTest, class ButtonTest, class AxisTest>
bool any(Action a, KeyTest key, ButtonTest button, AxisTest axis) {
    const ActionBinding& b = Bindings::current().of(a);
    return std::any_of(b.keys.begin(), b.keys.end(), key) || std::any_of(b.buttons.begin(), b.buttons.end(), button) || std::any_of(b.axes.begin(), b.axes.end(), axis);
}

bool axisHeld(const AxisBinding& x) { return along(x, false) >= kAxisHeld; }
// True only in the frame of the crossing: from 0.3 to 0.6 it goes down, and a frame later, with
// 0.6 as the last value, it no longer does. Exactly 0.5 counts as held.
bool axisDown(const AxisBinding& x) { return axisHeld(x) && along(x, true) < kAxisHeld; }
bool axisUp(const AxisBinding& x) { return !axisHeld(x) && along(x, true) >= kAxisHeld; }
}  // namespace

bool GetAction(Action a) { return any(a, GetKey, GetPadButton, axisHeld); }
bool GetActionDown(Action a) { return any(a, GetKeyDown, GetPadButtonDown, axisDown); }
bool GetActionUp(Action a) { return any(a, GetKeyUp, GetPadButtonUp, axisUp); }

bool TakeActionDown(Action a) {
    const ActionBinding& b = Bindings::current().of(a);
    // An axis crossing is only read, not taken, so a second caller in the same frame sees it too.
    bool took = std::any_of(b.axes.begin(), b.axes.end(), axisDown);
    // The take comes before `|| took` so that it runs even after an earlier hit. Reversed, a frame
    // with both Space and E pressed would leave E for the next reader.
    for (Key k : b.keys) took = TakeKeyDown(k) || took;
    for (PadButton p : b.buttons) took = TakePadButtonDown(p) || took;
    return took;
}

// Opposite actions held fully cancel out to 0. For MoveLeft and MoveRight, D held with the stick
// at -0.4 gives 1 - 0.4 = 0.6.
float ActionAxis(Action negative, Action positive) {
    const auto amount = [](Action a) {
        const ActionBinding& b = Bindings::current().of(a);
        if (std::any_of(b.keys.begin(), b.keys.end(), GetKey) || std::any_of(b.buttons.begin(), b.buttons.end(), GetPadButton)) return 1.0f;
        // The half-way mark does not apply here, so slight pushes count. Of several axes the
        // strongest decides; they are not added up.
        float most = 0;
        for (const AxisBinding& x : b.axes) most = std::max(most, along(x, false));
        return std::min(most, 1.0f);
    };
    return amount(positive) - amount(negative);
}
}  // namespace Input
