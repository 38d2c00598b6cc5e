#pragma once
// Draws the shown goal pointers (platform/view/GoalPointer.h) at the screen's edge: an arrowhead
// in the pointer's colour with a dark rim, so it reads over the sky and over the floor alike.
#include <imgui.h>

#include "engine/ui/UiScene.h"

void paintGoalPointers(ImDrawList* dl, const LayoutFit& fit);
