#pragma once
// The on-screen touch joystick. Enabling and disabling it is its enabled flag; a disabled
// joystick ignores drags and reads 0. On a desktop, a drag on the right half of the screen
// away from any widget swipes it: the pointer's travel adds up until the reader takes it.
#include "platform/core/Reflect.h"
#include "platform/kits/Stick.h"

class TouchJoystick : public Stick {
    BUSY_COMPONENT(TouchJoystick)
public:
    Vec2 axes() const { return isActiveAndEnabled() ? knobAxes() : Vec2{}; }
    void swipe(Vec2 travel);
    // The travel since the last call, in layout points (x to the right, y down).
    Vec2 takeSwipe();
    void onDisable() override;

private:
    Vec2 swiped_{};
};
