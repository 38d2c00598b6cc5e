#include "actors/Movement.h"

void Movement::describe(Describe<Movement>& d) { d.field("speed", &Movement::speed).field("moveJoy", &Movement::moveJoy); }
