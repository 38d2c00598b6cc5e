#include "platform/kits/TouchJoystick.h"

void TouchJoystick::describe(Describe<TouchJoystick>&) {}
