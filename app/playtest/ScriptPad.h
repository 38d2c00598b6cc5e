#pragma once
// A window script's gamepad: SDL's virtual game controller, plugged in and out by the script.
// What it sets reaches the game as a real pad's does, through SDL's events and the window.
#include <SDL.h>

#include <string>

#include "platform/core/Input.h"

class ScriptPad {
public:
    ScriptPad() = default;
    ~ScriptPad() { unplug(); }
    ScriptPad(const ScriptPad&) = delete;
    ScriptPad& operator=(const ScriptPad&) = delete;
    ScriptPad(ScriptPad&& o) noexcept : index_(o.index_) { o.index_ = -1; }
    ScriptPad& operator=(ScriptPad&& o) noexcept {
        if (this != &o) {
            unplug();
            index_ = o.index_;
            o.index_ = -1;
        }
        return *this;
    }

    bool plug(std::string& why);  // false, with SDL's reason, where it has no virtual controllers
    void unplug();
    bool plugged() const { return index_ >= 0; }
    void set(PadButton b, bool down);
    void set(PadAxis a, float value);  // -1…1

private:
    SDL_Joystick* stick() const;  // null until the window has opened it
    int index_ = -1;
};
