#pragma once
// Paths for a walker that is not one of the crowd's agents (the autoplay's player): a mesh of
// its own, built from a scene's static geometry (gatherNavGeometry, with whatever else the
// walker keeps out of added) for that walker's size, and the straight path between two points
// across it. The crowd's mesh is left alone, so asking for a path never changes when or from
// what the game's own mesh is built.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuild.h"

class dtNavMeshQuery;

class NavPathfinder {
public:
    // Null, with the reason, when the geometry gives no mesh for a walker of that size.
    static std::unique_ptr<NavPathfinder> build(const NavGeometry& geometry, float radius, float height, std::string& error);
    // The step height the geometry is to be gathered with.
    static constexpr float kStepHeight = NavBuildSettings{}.stepHeight;
    ~NavPathfinder();
    NavPathfinder(const NavPathfinder&) = delete;
    NavPathfinder& operator=(const NavPathfinder&) = delete;

    // The corners of the shortest path from `from` towards `to`, ending at the reachable mesh
    // point nearest `to`; empty when `from` is off the mesh. The first corner is where `from`
    // meets the mesh.
    std::vector<Vec3> path(Vec3 from, Vec3 to) const;
    // The mesh point nearest `p` within `reach` across and up or down; false when none.
    bool nearest(Vec3 p, float reach, Vec3& onMesh) const;

private:
    NavPathfinder() = default;
    struct QueryFree {
        void operator()(dtNavMeshQuery* q) const;
    };
    NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
};
