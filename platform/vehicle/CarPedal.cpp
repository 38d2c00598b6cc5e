/*
 * Describes no fields, since a pedal only adds held() to Stick.
 */
#include "platform/vehicle/CarPedal.h"

void CarPedal::describe(Describe<CarPedal>&) {}
