/*
 * Adds the movement keys to the knob's axes, with one test, takesDrags, deciding for both fingers
 * and keys.
 */
#include "platform/kits/MovementStick.h"

#include <algorithm>

#include "platform/input/Bindings.h"
#include "platform/ui/UILayer.h"

void MovementStick::describe(Describe<MovementStick>& d) {
    d.state("frozen", &MovementStick::frozen, "while set drags and keys are ignored; the HUD freezes it while a checkpoint acts")
        .op("recentre", &MovementStick::recentre, "puts the knob back at rest, both axes 0");
}

bool MovementStick::takesDrags() const { return !frozen && Stick::takesDrags(); }

Vec2 MovementStick::axes() const {
    Vec2 a = knobAxes();
    if (takesDrags()) {
        a.x += Input::ActionAxis(Action::MoveLeft, Action::MoveRight);
        a.y += Input::ActionAxis(Action::MoveBack, Action::MoveForward);
    }
    // Knob 0.8 plus a held key's 1 would be 1.8, so each axis is capped separately; a diagonal can
    // reach 1 on both.
    return {std::clamp(a.x, -1.0f, 1.0f), std::clamp(a.y, -1.0f, 1.0f)};
}
