#pragma once
// The navigation mesh as lines, for the inspector to draw over the view: each polygon's edges.
#include <utility>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;

std::vector<std::pair<Vec3, Vec3>> navMeshLines(const dtNavMesh& mesh);
