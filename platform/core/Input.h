#pragma once
// Keyboard keys as game code reads them: down and up are true only in the frame of the change.
#include <cstdint>
#include <optional>
#include <string>

enum class Key : uint8_t {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Space, Enter, Up, Down, Left, Right, F1, F11, F2,
    Count
};

// Playtest and command-line names: "0"…"9", "a"…"z", "escape", "space", "enter", "up", …, "f1",
// "f2", "f11". What a key means is platform/input/Bindings.h's.
std::optional<Key> keyFromName(const std::string& name);
std::string keyName(Key k);  // the name keyFromName reads back

namespace Input {
bool GetKey(Key k);      // held this frame
bool GetKeyDown(Key k);  // went down this frame
bool GetKeyUp(Key k);    // was released this frame
// True when k went down this frame and nobody took it yet. The taker owns that press: from now
// until the key is up again, GetKey, GetKeyDown and the coming GetKeyUp read false for it, so
// a key that answers something does not also do what its release does elsewhere.
bool TakeKeyDown(Key k);
}  // namespace Input
