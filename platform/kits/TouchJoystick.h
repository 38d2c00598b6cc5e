#pragma once
// The on-screen touch joystick. Enabling and disabling it is its enabled flag; a disabled
// joystick ignores drags and reads 0.
#include "platform/core/Reflect.h"
#include "platform/kits/Stick.h"

class TouchJoystick : public Stick {
    BUSY_COMPONENT(TouchJoystick)
public:
    Vec2 axes() const { return isActiveAndEnabled() ? knobAxes() : Vec2{}; }
};
