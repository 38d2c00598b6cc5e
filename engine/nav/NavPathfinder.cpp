/*
 * Builds a mesh for one size of walker and answers path requests over it. A request snaps both
 * ends to the mesh, finds a chain of polygons between them and pulls that chain into straight
 * corners. Failures after the start has been found give the snapped start alone, so an empty
 * result means that the start was not found.
 */
#include "engine/nav/NavPathfinder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 256;
constexpr float kStartReach = 2;  // how far from the mesh a walker may stand and still set off
constexpr float kGoalReach = 8;   // a goal off the mesh (in a wall, on a counter) is looked for this far
}  // namespace

void NavPathfinder::QueryFree::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

// Members are destroyed in reverse order of declaration, so query_ goes before the mesh_ it points
// into.
NavPathfinder::~NavPathfinder() = default;

std::unique_ptr<NavPathfinder> NavPathfinder::build(const NavGeometry& geometry, float radius, float height, std::string& error) {
    NavBuildSettings settings;
    settings.agentRadius = radius;
    settings.agentHeight = height;
    NavMeshBuild built = buildNavMesh(geometry, settings);
    if (!built.mesh) {
        error = built.error;
        return nullptr;
    }
    std::unique_ptr<NavPathfinder> p(new NavPathfinder);
    p->mesh_ = std::move(built.mesh);
    p->query_.reset(dtAllocNavMeshQuery());
    if (!p->query_ || dtStatusFailed(p->query_->init(p->mesh_.get(), kQueryNodes))) {
        error = "the mesh query could not be set up";
        return nullptr;
    }
    return p;
}

bool NavPathfinder::nearest(Vec3 p, float reach, Vec3& onMesh) const {
    const float extents[3] = {reach, reach, reach};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    // The search can succeed without finding a polygon, leaving ref at 0, so both are tested.
    return dtStatusSucceed(query_->findNearestPoly(&p.x, extents, &filter, &ref, &onMesh.x)) && ref;
}

std::vector<Vec3> NavPathfinder::path(Vec3 from, Vec3 to) const {
    dtQueryFilter filter;
    const float startExtents[3] = {kStartReach, kStartReach, kStartReach};
    // The goal is looked for 8 units across but only 2 up or down, which keeps it from snapping to
    // a distant storey.
    const float goalExtents[3] = {kGoalReach, kStartReach, kGoalReach};
    dtPolyRef start = 0, goal = 0;
    Vec3 a, b;
    if (dtStatusFailed(query_->findNearestPoly(&from.x, startExtents, &filter, &start, &a.x)) || !start) return {};
    if (dtStatusFailed(query_->findNearestPoly(&to.x, goalExtents, &filter, &goal, &b.x)) || !goal) return {a};
    // A chain longer than this is cut at 512 polygons and still reports success; its last polygon
    // is then not the goal, and the path ends at that polygon's point nearest the goal.
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    if (dtStatusFailed(query_->findPath(start, goal, &a.x, &b.x, &filter, polys, &count, kMaxPolys)) || count == 0) return {a};
    // A path that cannot reach the goal ends in the polygon nearest it: its closest point.
    if (polys[count - 1] != goal) query_->closestPointOnPoly(polys[count - 1], &b.x, &b.x, nullptr);
    float corners[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(&a.x, &b.x, polys, count, corners, nullptr, nullptr, &n, kMaxCorners);
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) out.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    if (out.empty()) out.push_back(a);
    return out;
}
