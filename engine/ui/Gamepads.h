#pragma once
// The gamepads plugged in, as the player's input: SDL's game controllers are opened as they
// come and closed as they go, and their buttons and axes become input events. Every pad plays
// for the one player; unplugging one lets go of everything the pads held, so nothing stays
// pressed that can no longer be released.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/ui/PlayerInput.h"

class Gamepads {
public:
    // Starts SDL's game controller part; pads already plugged in arrive as added events.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // A pad's SDL event as the input it makes (added and a button or axis that does not change
    // anything make none). False when the event is no pad's.
    bool handle(const SDL_Event& e, const std::function<void(const InputEvent&)>& send);
    size_t plugged() const { return open_.size(); }

private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

// The game's button and axis for SDL's, if it has one; an axis's position as the game reads it
// (a small push near the rest is rest, and positions are kept to a hundredth, so a resting
// stick's tremble neither moves anything nor fills a recording).
std::optional<PadButton> padButtonOf(Uint8 sdlButton);
std::optional<PadAxis> padAxisOf(Uint8 sdlAxis);
float padAxisValue(PadAxis a, Sint16 raw);
// And back: SDL's for the game's (a virtual controller's buttons and axes are SDL's, in order).
SDL_GameControllerButton sdlButtonOf(PadButton b);
SDL_GameControllerAxis sdlAxisOf(PadAxis a);
