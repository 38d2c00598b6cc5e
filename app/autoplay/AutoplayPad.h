#pragma once
// The autoplay's gamepad: SDL's virtual game controller, plugged in for the run, whose buttons
// and sticks the autoplay sets as a player's thumbs would. What it does comes to the game as a
// real pad's does: SDL's controller events, turned into the player's input by the window's
// Gamepads, so a run played with it tests the pad's whole way in.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/ui/Gamepads.h"

class AutoplayPad {
public:
    // Null, saying why, where SDL has no virtual controllers.
    static std::unique_ptr<AutoplayPad> plugIn(PlayerInput& input, std::string& why);
    ~AutoplayPad();
    AutoplayPad(const AutoplayPad&) = delete;
    AutoplayPad& operator=(const AutoplayPad&) = delete;

    void set(PadButton b, bool down);
    void set(PadAxis a, float value);  // -1…1, a trigger 0…1
    bool held(PadButton b) const { return input_.holds(b); }
    // What was set since the last time reaches the player's input, as SDL's events.
    void flush();

private:
    AutoplayPad(PlayerInput& input, int index) : input_(input), index_(index) {}

    PlayerInput& input_;
    int index_;
    SDL_Joystick* stick_ = nullptr;
    Gamepads pads_;
};
