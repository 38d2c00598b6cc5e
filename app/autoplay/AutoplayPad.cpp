/*
 * Drives the player's input through a virtual SDL controller. The setters change only the virtual
 * stick's state; flush() then pumps SDL, takes the resulting controller events and passes them
 * through pads_ into input_, so a change needs a flush() after it.
 */
#include "app/autoplay/AutoplayPad.h"

#include <algorithm>
#include <cmath>


std::unique_ptr<AutoplayPad> AutoplayPad::plugIn(PlayerInput& input, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        why = std::string("no game controllers: ") + SDL_GetError();
        return nullptr;
    }
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        why = std::string("no virtual game controller: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    std::unique_ptr<AutoplayPad> pad(new AutoplayPad(input, index));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);  // the pad's Gamepads holds the subsystem from here
    pad->flush();                                // its added event opens it
    pad->stick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    if (!pad->stick_) {
        why = std::string("the virtual game controller did not open: ") + SDL_GetError();
        // Returning here destroys pad, whose destructor detaches the virtual device again.
        return nullptr;
    }
    return pad;
}

AutoplayPad::~AutoplayPad() {
    // Detaching comes first so that the flush after it can hand the removal to pads_ while that
    // still exists.
    SDL_JoystickDetachVirtual(index_);
    flush();
}

void AutoplayPad::set(PadButton b, bool down) {
    if (stick_) SDL_JoystickSetVirtualButton(stick_, sdlButtonOf(b), down ? 1 : 0);
}

void AutoplayPad::set(PadAxis a, float value) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends inside Sint16: -1 gives -32767 and 1 gives 32767.
    if (stick_) SDL_JoystickSetVirtualAxis(stick_, sdlAxisOf(a), static_cast<Sint16>(std::lround(v * 32767)));
}

void AutoplayPad::flush() {
    SDL_PumpEvents();
    SDL_Event events[64];
    // Takes up to 64 events a turn until none are left: 100 waiting go as 64, then 36.
    for (int n; (n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0;)
        for (int i = 0; i < n; ++i) pads_.handle(events[i], [this](const InputEvent& e) { input_.apply(e); });
    // The raw joystick's own events say the same again: nobody reads them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}
