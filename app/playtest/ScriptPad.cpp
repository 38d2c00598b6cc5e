#include "app/playtest/ScriptPad.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Gamepads.h"

bool ScriptPad::plug(std::string& why) {
    if (plugged()) return true;
    // A script's window need not have the focus (Xvfb has no window manager to give it), and SDL
    // drops a pad's events for a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) why = std::string("no virtual game controller: ") + SDL_GetError();
    return plugged();
}

void ScriptPad::unplug() {
    if (!plugged()) return;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
}

SDL_Joystick* ScriptPad::stick() const {
    return plugged() ? SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_)) : nullptr;
}

void ScriptPad::set(PadButton b, bool down) {
    if (SDL_Joystick* j = stick()) SDL_JoystickSetVirtualButton(j, sdlButtonOf(b), down ? 1 : 0);
}

void ScriptPad::set(PadAxis a, float value) {
    if (SDL_Joystick* j = stick()) SDL_JoystickSetVirtualAxis(j, sdlAxisOf(a), static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767)));
}
