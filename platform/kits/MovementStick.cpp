/*
 * Adds held movement keys to the knob's axes. The takesDrags() test that stops drags also stops
 * the keys, while the knob's own value still counts.
 */
#include "platform/kits/MovementStick.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/ui/UILayer.h"

void MovementStick::describe(Describe<MovementStick>& d) {
    d.state("frozen", &MovementStick::frozen, "while set drags and keys are ignored; the HUD freezes it while a checkpoint acts")
        .op("recentre", &MovementStick::recentre, "puts the knob back at rest, both axes 0");
}

bool MovementStick::takesDrags() const { return !frozen && Stick::takesDrags(); }

Vec2 MovementStick::axes() const {
    Vec2 a = knobAxes();
    if (takesDrags()) {
        auto held = [](Key k1, Key k2) { return Input::GetKey(k1) || Input::GetKey(k2) ? 1.0f : 0.0f; };
        // Opposite keys cancel out: D and A together add 0.
        a.x += held(Key::D, Key::Right) - held(Key::A, Key::Left);
        a.y += held(Key::W, Key::Up) - held(Key::S, Key::Down);
    }
    // A knob at 0.6 plus D makes 1.6, cut to 1.
    return {std::clamp(a.x, -1.0f, 1.0f), std::clamp(a.y, -1.0f, 1.0f)};
}
