#pragma once
// Movement settings held for the scene: a speed and the joystick to read. Nothing moves by it.
#include "platform/Platform.h"

class Movement : public Component {
    BUSY_COMPONENT(Movement)
public:
    float speed = 5;
    Ref<TouchJoystick> moveJoy;
};
