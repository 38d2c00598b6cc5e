/*
 * Registers the road's ordered list of points as a field, so data can fill it.
 */
#include "platform/nav/AutoplayRoute.h"

void AutoplayRoute::describe(Describe<AutoplayRoute>& d) {
    d.field("points", &AutoplayRoute::points,
            "the road's middle, point by point in order; a car goes either way between neighbours, and roads that list the same point meet there");
}
