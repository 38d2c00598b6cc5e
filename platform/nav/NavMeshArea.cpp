/*
 * Registers the area choice as a field, so data can set it.
 */
#include "platform/nav/NavMeshArea.h"

void NavMeshArea::describe(Describe<NavMeshArea>& d) { d.field("area", &NavMeshArea::area, "Walkable, Obstacle or Ignored, for this object and those below it"); }
