#pragma once
// What the player's keys mean, in one table: each action of the game and the keys that do it.
// Kits and game code ask about actions ("is Use pressed this frame"), never about keys, and
// scene data names actions (a button's `shortcut`), so a key changes in one place. A run may be
// given bindings of its own as a service (a player's remapping); without any it has the
// defaults. A gamepad's buttons and the directions of its sticks and triggers are bound beside
// the keys.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

enum class Action : uint8_t {
    // On foot: the movement stick's keys and the on-foot camera's turn.
    MoveForward, MoveBack, MoveLeft, MoveRight, TurnLeft, TurnRight,
    // In the car: the pedals and the steering, the chase or bonnet view, getting in and out.
    Accelerate, Brake, SteerLeft, SteerRight, SwitchView, EnterExit,
    // The buttons of the screens.
    Use, Confirm, Back, Pause, Restart, Home, Objectives, Settings, Yes, No,
    DanceLeft, DanceUp, DanceDown, DanceRight,
    Choice1, Choice2, Choice3, Choice4, Choice5, Choice6, Choice7, Choice8, Choice9,
    // The window's own, and the developers' (with --debug-keys).
    Fullscreen, DebugOverlay, Inspector, DebugFail, DebugWin,
    // Menus without a mouse: the focus moves between a screen's buttons, Press presses the focused one.
    FocusUp, FocusDown, FocusLeft, FocusRight, FocusNext, Press,
    Count
};

// What the player reads for an action on the controls page: "Walk forward", "Action button".
const char* actionTitle(Action a);

// "MoveForward", "Use", "Choice3": the names scene data gives.
const char* actionName(Action a);
std::optional<Action> actionFromName(const std::string& name);
// The answer keys of a quiz, the entries of a list: Choice1 … Choice9 (`number` 1 to 9).
Action choiceAction(int number);

// One direction of a pad's axis: `positive` is right or down on a stick, pressed on a trigger.
struct AxisBinding {
    PadAxis axis = PadAxis::LeftX;
    bool positive = true;
    bool operator==(const AxisBinding&) const = default;
};

// What sets off one action.
struct ActionBinding {
    std::vector<Key> keys;
    std::vector<PadButton> buttons;
    std::vector<AxisBinding> axes;
    bool operator==(const ActionBinding&) const = default;
};

class Bindings {
public:
    // The game's keys: WASD and the arrows walk and drive, Q and E turn the camera, C switches
    // the car's view, F gets in and out, Space or E use, Enter confirms, Escape goes back, …
    // and the pad's: the left stick walks and steers, the right stick turns the camera, the
    // triggers are the pedals, South uses and confirms, East goes back, North gets in and out,
    // West switches the view, Start pauses, Back shows the objectives, the d-pad dances and
    // moves the focus, the right shoulder moves it to the next button.
    static const Bindings& defaults();
    // The current run's: those it was given, else the defaults.
    static const Bindings& current();

    const ActionBinding& of(Action a) const { return bindings_[static_cast<size_t>(a)]; }
    void bind(Action a, ActionBinding b) { bindings_[static_cast<size_t>(a)] = std::move(b); }
    void bindButton(Action a, PadButton b) { bindings_[static_cast<size_t>(a)].buttons.push_back(b); }
    void bindAxis(Action a, AxisBinding x) { bindings_[static_cast<size_t>(a)].axes.push_back(x); }
    bool bound(Action a, Key k) const;
    bool bound(Action a, PadButton b) const;

    // A player's remapping: `k` (or `b`) becomes the action's one key (pad button). Refused,
    // naming the action that has it, when an action used alongside this one (on foot, in the
    // car, on a screen, …) has it already; the same key may walk and drive.
    std::optional<Action> clashOf(Action a, Key k) const;
    std::optional<Action> clashOf(Action a, PadButton b) const;
    bool operator==(const Bindings& o) const;

private:
    std::array<ActionBinding, static_cast<size_t>(Action::Count)> bindings_;
};

// How a prompt on screen names what does `a` on device `d`: the first key ("Space", "E", "Esc")
// or the first pad button or axis ("A", "Start", "RT", "L-stick"); "" when that device has none.
std::string promptFor(Action a, InputDevice d);
// The same for a binding of its own (the controls page's).
std::string glyphOf(const ActionBinding& b, InputDevice d);

// The actions as this frame's input has them, through the current run's bindings.
// An axis pushed past half way holds the action; it goes down and up as it crosses that mark.
namespace Input {
bool GetAction(Action a);      // a key, button or axis of it is held
bool GetActionDown(Action a);  // one of them went down this frame
bool GetActionUp(Action a);    // one of them was released this frame
// Takes each key and button of it that went down this frame and that nobody took yet
// (Input::TakeKeyDown); true when there was one, or an axis of it crossed the mark.
bool TakeActionDown(Action a);
// -1…1: how far the positive action is held less how far the negative one is; a key or button
// is all the way, an axis as far as it is pushed.
float ActionAxis(Action negative, Action positive);
}  // namespace Input
