/*
 * Exposes two settings to the scene and runs nothing.
 */
#include "actors/Movement.h"

void Movement::describe(Describe<Movement>& d) {
    d.field("speed", &Movement::speed, "held for the scene").field("moveJoy", &Movement::moveJoy, "held for the scene");
}
