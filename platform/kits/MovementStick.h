#pragma once
// The movement stick whose axes move the player. While frozen it ignores drags (the knob stays
// where it was until re-centred) and the keyboard. On a desktop, WASD and the arrow keys feed
// the same axes, and, as with a finger, only while the stick is shown.
#include "platform/core/Reflect.h"
#include "platform/kits/Stick.h"

class MovementStick : public Stick {
    BUSY_COMPONENT(MovementStick)
public:
    bool frozen = false;

    // Knob plus keys, each axis in -1…1 (x right, y forward).
    Vec2 axes() const;
    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }

protected:
    bool takesDrags() const override;
};
