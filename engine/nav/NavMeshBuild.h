#pragma once
// Builds a Detour navigation mesh from scene geometry with Recast, in square tiles built side
// by side on worker threads and joined in a fixed order, so the same geometry always gives the
// same mesh. Floors are walkable where they are no steeper than the slope limit, have the
// agent's height free above them and lie at least its radius from any edge or obstacle.
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"

class dtNavMesh;

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float stepHeight = 0.4f;  // the highest ledge an agent steps up or down
    float maxSlope = 45;      // degrees
};

struct NavMeshFree {
    void operator()(dtNavMesh* m) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;

struct NavMeshBuild {
    NavMeshPtr mesh;     // null when nothing was built
    int tiles = 0;       // tiles that hold polygons
    int polygons = 0;
    std::string error;   // why there is no mesh
};

NavMeshBuild buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);
