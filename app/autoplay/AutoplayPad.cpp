#include "app/autoplay/AutoplayPad.h"

#include <algorithm>
#include <cmath>

namespace {
// SDL's button and axis for the game's (the virtual controller's are SDL's own, in order).
SDL_GameControllerButton sdlButton(PadButton b) {
    switch (b) {
        case PadButton::South: return SDL_CONTROLLER_BUTTON_A;
        case PadButton::East: return SDL_CONTROLLER_BUTTON_B;
        case PadButton::West: return SDL_CONTROLLER_BUTTON_X;
        case PadButton::North: return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
        case PadButton::LeftStick: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case PadButton::RightStick: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
        case PadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case PadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case PadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case PadButton::Count: break;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis sdlAxis(PadAxis a) {
    switch (a) {
        case PadAxis::LeftX: return SDL_CONTROLLER_AXIS_LEFTX;
        case PadAxis::LeftY: return SDL_CONTROLLER_AXIS_LEFTY;
        case PadAxis::RightX: return SDL_CONTROLLER_AXIS_RIGHTX;
        case PadAxis::RightY: return SDL_CONTROLLER_AXIS_RIGHTY;
        case PadAxis::LeftTrigger: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case PadAxis::RightTrigger: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        case PadAxis::Count: break;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}
}  // namespace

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
        return nullptr;
    }
    return pad;
}

AutoplayPad::~AutoplayPad() {
    SDL_JoystickDetachVirtual(index_);
    flush();
}

void AutoplayPad::set(PadButton b, bool down) {
    if (stick_) SDL_JoystickSetVirtualButton(stick_, sdlButton(b), down ? 1 : 0);
}

void AutoplayPad::set(PadAxis a, float value) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    if (stick_) SDL_JoystickSetVirtualAxis(stick_, sdlAxis(a), static_cast<Sint16>(std::lround(v * 32767)));
}

void AutoplayPad::flush() {
    SDL_PumpEvents();
    SDL_Event events[64];
    for (int n; (n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0;)
        for (int i = 0; i < n; ++i) pads_.handle(events[i], [this](const InputEvent& e) { input_.apply(e); });
    // The raw joystick's own events say the same again: nobody reads them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}
