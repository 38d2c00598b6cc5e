/*
 * Translates SDL's game controller events into the game's own input events. handle opens and
 * closes pads as they come and go, and passes buttons and axes through padButtonOf, padAxisOf and
 * padAxisValue before sending them on. sdlButtonOf and sdlAxisOf go the other way, from the game's
 * names to SDL's. The sent events do not say which pad they came from, so all open pads act as
 * one.
 */
#include "engine/ui/Gamepads.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kStickRest = 0.2f;    // of a stick's travel, read as rest
// A trigger gets a smaller rest zone than a stick, so a light pull already counts.
constexpr float kTriggerRest = 0.05f;
}  // namespace

// Face buttons are named by their place on the pad instead of by SDL's letters. A button without a
// case here gives nothing, and handle then drops its event.
std::optional<PadButton> padButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> padAxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// The inverse of padButtonOf; a button added to one needs its line in the other.
SDL_GameControllerButton sdlButtonOf(PadButton b) {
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
        // Count is not a button. It has its own case in place of a default, so a compiler can
        // still warn when a new button is left out.
        case PadButton::Count: break;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis sdlAxisOf(PadAxis a) {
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

float padAxisValue(PadAxis a, Sint16 raw) {
    // SDL's lowest value is -32768, which divided by 32767 falls just below -1, hence the clamp.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    if (std::fabs(v) < (trigger ? kTriggerRest : kStickRest)) return 0;
    return std::round(v * 100) / 100;
}

// A failed start is only remembered, so the game runs on without pads and the destructor does not
// quit a subsystem that was not started here.
Gamepads::Gamepads() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

Gamepads::~Gamepads() {
    // The pads are closed first, while the subsystem that owns them is still running.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means that the event was a controller event handled here, even if nothing was sent for it;
// false leaves the event to the caller.
bool Gamepads::handle(const SDL_Event& e, const std::function<void(const InputEvent&)>& send) {
    InputEvent in;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event which is a device index, while the removal event carries the instance
            // id. The pad is therefore stored under its instance id, or its removal would not find
            // it.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                open_.emplace(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = open_.find(e.cdevice.which);
            // A pad that was not opened here goes without a PadGone event.
            if (it == open_.end()) return true;
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            // Tells the game that a pad is gone, since a button held at that moment may get no
            // release event of its own.
            in.kind = InputEvent::Kind::PadGone;
            send(in);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<PadButton> b = padButtonOf(e.cbutton.button);
            if (!b) return true;
            in.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
            in.button = *b;
            send(in);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const std::optional<PadAxis> a = padAxisOf(e.caxis.axis);
            if (!a) return true;
            in.kind = InputEvent::Kind::AxisMove;
            in.axis = *a;
            // Sent for each motion event, also when the value has become 0, so the game learns
            // that a stick is back at rest.
            in.value = padAxisValue(*a, e.caxis.value);
            send(in);
            return true;
        }
        default: return false;
    }
}
