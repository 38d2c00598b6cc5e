#include "platform/nav/NavMeshArea.h"

void NavMeshArea::describe(Describe<NavMeshArea>& d) { d.field("area", &NavMeshArea::area); }
