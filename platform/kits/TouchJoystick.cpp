/*
 * Adds up swipe travel while the stick takes drags, and clears it on each read or when disabled.
 */
#include "platform/kits/TouchJoystick.h"

void TouchJoystick::describe(Describe<TouchJoystick>&) {}

void TouchJoystick::swipe(Vec2 travel) {
    if (takesDrags()) swiped_ = swiped_ + travel;
}

Vec2 TouchJoystick::takeSwipe() {
    Vec2 t = swiped_;
    swiped_ = {};
    return t;
}

void TouchJoystick::onDisable() {
    Stick::onDisable();
    swiped_ = {};
}
