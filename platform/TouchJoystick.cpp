/*
 * Registers the joystick component without describing any fields or operations for it.
 */
#include "platform/TouchJoystick.h"

void TouchJoystick::describe(Describe<TouchJoystick>&) {}
