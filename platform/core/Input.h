#pragma once
// Keyboard keys and a gamepad's buttons and axes as game code reads them: down and up are true
// only in the frame of the change.
#include <cstdint>
#include <optional>
#include <string>

enum class Key : uint8_t {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Space, Enter, Up, Down, Left, Right, F1, F11, F2, Tab,
    Count
};

// A gamepad's buttons, named by their place on the pad (South is the bottom face button).
enum class PadButton : uint8_t {
    South, East, West, North, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

// A gamepad's axes: the sticks run -1…1 (x right, y down), the triggers 0…1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// What the player last pressed with: the prompts on screen show that device's glyphs.
enum class InputDevice : uint8_t { Keyboard, Gamepad };

// Playtest and command-line names: "0"…"9", "a"…"z", "escape", "space", "enter", "up", …, "f1",
// "f2", "f11", "tab". What a key means is platform/input/Bindings.h's.
std::optional<Key> keyFromName(const std::string& name);
std::string keyName(Key k);  // the name keyFromName reads back
// "south", "east", …, "start", "dpad-up": playtest, recording and settings names.
std::optional<PadButton> padButtonFromName(const std::string& name);
std::string padButtonName(PadButton b);
// "left-x", "left-y", "right-x", "right-y", "left-trigger", "right-trigger".
std::optional<PadAxis> padAxisFromName(const std::string& name);
std::string padAxisName(PadAxis a);

namespace Input {
bool GetKey(Key k);      // held this frame
bool GetKeyDown(Key k);  // went down this frame
bool GetKeyUp(Key k);    // was released this frame
// True when k went down this frame and nobody took it yet. The taker owns that press: from now
// until the key is up again, GetKey, GetKeyDown and the coming GetKeyUp read false for it, so
// a key that answers something does not also do what its release does elsewhere.
bool TakeKeyDown(Key k);
// The same for a gamepad's buttons, whichever pad is plugged in.
bool GetPadButton(PadButton b);
bool GetPadButtonDown(PadButton b);
bool GetPadButtonUp(PadButton b);
bool TakePadButtonDown(PadButton b);
float GetPadAxis(PadAxis a);      // this frame's position
float GetPadAxisLast(PadAxis a);  // the last frame's, to see an axis cross a mark
InputDevice LastDevice();
}  // namespace Input
