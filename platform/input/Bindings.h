#pragma once
// What the player's keys mean, in one table: each action of the game and the keys that do it.
// Kits and game code ask about actions ("is Use pressed this frame"), never about keys, and
// scene data names actions (a button's `shortcut`), so a key changes in one place. A run may be
// given bindings of its own as a service (a player's remapping); without any it has the
// defaults. A gamepad's buttons will be bound beside the keys in ActionBinding.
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
    Count
};

// "MoveForward", "Use", "Choice3": the names scene data gives.
const char* actionName(Action a);
std::optional<Action> actionFromName(const std::string& name);
// The answer keys of a quiz, the entries of a list: Choice1 … Choice9 (`number` 1 to 9).
Action choiceAction(int number);

// What sets off one action.
struct ActionBinding {
    std::vector<Key> keys;
};

class Bindings {
public:
    // The game's keys: WASD and the arrows walk and drive, Q and E turn the camera, C switches
    // the car's view, F gets in and out, Space or E use, Enter confirms, Escape goes back, …
    static const Bindings& defaults();
    // The current run's: those it was given, else the defaults.
    static const Bindings& current();

    const ActionBinding& of(Action a) const { return bindings_[static_cast<size_t>(a)]; }
    void bind(Action a, ActionBinding b) { bindings_[static_cast<size_t>(a)] = std::move(b); }
    bool bound(Action a, Key k) const;

private:
    std::array<ActionBinding, static_cast<size_t>(Action::Count)> bindings_;
};

// The actions as this frame's input has them, through the current run's bindings.
namespace Input {
bool GetAction(Action a);      // a key of it is held
bool GetActionDown(Action a);  // a key of it went down this frame
bool GetActionUp(Action a);    // a key of it was released this frame
// Takes each key of it that went down this frame and that nobody took yet (Input::TakeKeyDown);
// true when there was one.
bool TakeActionDown(Action a);
// -1, 0 or 1: the positive action held, the negative one held, both or neither.
float ActionAxis(Action negative, Action positive);
}  // namespace Input
