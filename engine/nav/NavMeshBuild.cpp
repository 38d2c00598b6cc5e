#include "engine/nav/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/core/Threads.h"

namespace {
constexpr int kTileCells = 256;      // a tile's side in cells, without its border
constexpr int kMaxTileBits = 14;     // a poly ref keeps at least 8 bits for polygons of a tile
constexpr unsigned short kWalkFlag = 1;  // queries pass only polygons with a flag set
constexpr int kVertsPerPoly = 6;

template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

struct Grid {
    rcConfig cfg{};             // per tile; bmin and bmax set per tile
    float origin[3]{}, top = 0;
    int cellsX = 0, cellsZ = 0;  // of the whole geometry
    int tilesX = 0, tilesZ = 0;
    float tileSide = 0;
};

Grid gridFor(const NavGeometry& g, const NavBuildSettings& s) {
    Grid grid;
    rcConfig& c = grid.cfg;
    // Cells of half the agent's radius keep narrow doorways open at a modest cell count.
    c.cs = std::max(0.05f, s.agentRadius * 0.5f);
    c.ch = std::min(0.05f, c.cs * 0.5f);
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.stepHeight / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kVertsPerPoly;
    c.tileSize = kTileCells;
    c.borderSize = c.walkableRadius + 3;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    grid.origin[0] = g.min.x;
    grid.origin[1] = g.min.y;
    grid.origin[2] = g.min.z;
    grid.top = g.max.y + s.agentHeight;
    grid.tileSide = kTileCells * c.cs;
    // Counted in double first: a far-flung scene must read as too large, not overflow.
    const double spanX = std::ceil((g.max.x - g.min.x) / c.cs), spanZ = std::ceil((g.max.z - g.min.z) / c.cs);
    if (std::ceil(spanX / kTileCells) * std::ceil(spanZ / kTileCells) > (1 << kMaxTileBits)) return grid;
    grid.cellsX = std::max(1, static_cast<int>(spanX));
    grid.cellsZ = std::max(1, static_cast<int>(spanZ));
    grid.tilesX = (grid.cellsX + kTileCells - 1) / kTileCells;
    grid.tilesZ = (grid.cellsZ + kTileCells - 1) / kTileCells;
    return grid;
}

struct TileData {
    unsigned char* data = nullptr;  // owned until the mesh takes it
    int size = 0;
    int polygons = 0;
    const char* failed = nullptr;   // the step that failed
};

// A solid fills every cell its footprint touches (a convex polygon against a square: apart along
// one of the polygon's edge normals or the square's axes, else overlapping) from its bottom to
// its top, walkable on top when it is a floor.
bool rasteriseSolids(rcContext& ctx, const NavGeometry& g, const rcConfig& c, rcHeightfield& hf) {
    const float half = c.cs * 0.5f, ich = 1 / c.ch;
    struct Edge {
        float nx, nz, d;
    };
    std::vector<Edge> edges;
    for (const NavSolid& s : g.solids) {
        float x0 = s.footprint[0].x, x1 = x0, z0 = s.footprint[0].y, z1 = z0;
        for (Vec2 p : s.footprint) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.y), z1 = std::max(z1, p.y);
        }
        const int cx0 = std::max(0, static_cast<int>(std::floor((x0 - c.bmin[0]) / c.cs)));
        const int cx1 = std::min(c.width - 1, static_cast<int>(std::floor((x1 - c.bmin[0]) / c.cs)));
        const int cz0 = std::max(0, static_cast<int>(std::floor((z0 - c.bmin[2]) / c.cs)));
        const int cz1 = std::min(c.height - 1, static_cast<int>(std::floor((z1 - c.bmin[2]) / c.cs)));
        if (cx0 > cx1 || cz0 > cz1) continue;
        edges.clear();
        const size_t n = s.footprint.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = s.footprint[i], b = s.footprint[(i + 1) % n];
            // Outward for a counter-clockwise polygon in (x, z); the square reaches |nx| + |nz| half cells.
            const float nx = b.y - a.y, nz = a.x - b.x;
            edges.push_back({nx, nz, nx * a.x + nz * a.y + half * (std::fabs(nx) + std::fabs(nz))});
        }
        const int smin = std::clamp(static_cast<int>(std::floor((s.bottom - c.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT - 1);
        const int smax = std::clamp(static_cast<int>(std::ceil((s.top - c.bmin[1]) * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
        const unsigned char area = s.floor ? RC_WALKABLE_AREA : RC_NULL_AREA;
        for (int z = cz0; z <= cz1; ++z)
            for (int x = cx0; x <= cx1; ++x) {
                const float px = c.bmin[0] + (static_cast<float>(x) + 0.5f) * c.cs;
                const float pz = c.bmin[2] + (static_cast<float>(z) + 0.5f) * c.cs;
                bool inside = true;
                for (const Edge& e : edges)
                    if (e.nx * px + e.nz * pz > e.d) {
                        inside = false;
                        break;
                    }
                if (inside && !rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                                         area, c.walkableClimb))
                    return false;
            }
    }
    return true;
}

// An obstacle no taller than a step merges into the floor it stands on (the higher walkable
// top wins): it is marked out of the floor again, before the erosion keeps agents off it.
void markLowObstacles(rcContext& ctx, const NavGeometry& g, const rcConfig& c, rcCompactHeightfield& chf) {
    const float step = static_cast<float>(c.walkableClimb + 1) * c.ch;
    std::vector<float> corners;
    for (const NavSolid& s : g.solids) {
        if (s.floor || s.top - s.bottom > step) continue;
        corners.clear();
        for (Vec2 p : s.footprint) corners.insert(corners.end(), {p.x, s.bottom, p.y});
        rcMarkConvexPolyArea(&ctx, corners.data(), static_cast<int>(s.footprint.size()), s.bottom - c.ch, s.top + c.ch,
                             RC_NULL_AREA, chf);
    }
}

// One tile: the solids and triangles over it (and its border) rasterised, filtered, eroded by the agent's
// radius, split into regions, traced and turned into Detour tile data.
TileData buildTile(const NavGeometry& g, const std::vector<unsigned char>& areas, const Grid& grid, int tx, int tz) {
    TileData out;
    auto failed = [&out](const char* step) {
        out.failed = step;
        return out;
    };
    rcContext ctx(false);
    rcConfig c = grid.cfg;
    // The last tile of a row or a column stops where the geometry does.
    c.width = std::min(kTileCells, grid.cellsX - tx * kTileCells) + 2 * c.borderSize;
    c.height = std::min(kTileCells, grid.cellsZ - tz * kTileCells) + 2 * c.borderSize;
    const float pad = static_cast<float>(c.borderSize) * c.cs;
    c.bmin[0] = grid.origin[0] + static_cast<float>(tx) * grid.tileSide - pad;
    c.bmin[1] = grid.origin[1];
    c.bmin[2] = grid.origin[2] + static_cast<float>(tz) * grid.tileSide - pad;
    c.bmax[0] = c.bmin[0] + static_cast<float>(c.width) * c.cs;
    c.bmax[1] = grid.top;
    c.bmax[2] = c.bmin[2] + static_cast<float>(c.height) * c.cs;

    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return failed("heightfield");
    if (!rasteriseSolids(ctx, g, c, *hf)) return failed("rasterise");
    const float* v = g.verts.data();
    for (size_t t = 0; t < areas.size(); ++t) {
        const float* a = v + 3 * g.tris[3 * t];
        const float* b = v + 3 * g.tris[3 * t + 1];
        const float* d = v + 3 * g.tris[3 * t + 2];
        if (std::max({a[0], b[0], d[0]}) < c.bmin[0] || std::min({a[0], b[0], d[0]}) > c.bmax[0] ||
            std::max({a[2], b[2], d[2]}) < c.bmin[2] || std::min({a[2], b[2], d[2]}) > c.bmax[2])
            continue;
        if (!rcRasterizeTriangle(&ctx, a, b, d, areas[t], *hf, c.walkableClimb)) return failed("rasterise");
    }
    // No ledge filter: erosion by the agent's radius already takes the rim off every drop.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf)) return failed("compact");
    hf.reset();
    markLowObstacles(ctx, g, c, *chf);
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return failed("erode");
    // Watershed regions: a little slower to build than the alternatives, but round polygons make
    // short corridors, and so cheaper steering every frame.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea))
        return failed("regions");
    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) return failed("contours");
    if (cset->nconts == 0) return out;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) return failed("polygons");
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh))
        return failed("detail");
    if (pmesh->npolys == 0) return out;
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.walkableHeight = static_cast<float>(c.walkableHeight) * c.ch;
    p.walkableRadius = static_cast<float>(c.walkableRadius) * c.cs;
    p.walkableClimb = static_cast<float>(c.walkableClimb) * c.ch;
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return failed("tile data");
    out.polygons = pmesh->npolys;
    return out;
}

int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}
}  // namespace

void NavMeshFree::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

NavMeshBuild buildNavMesh(const NavGeometry& g, const NavBuildSettings& s) {
    NavMeshBuild result;
    if (!g.hasFloor()) {
        result.error = "no floor to walk on";
        return result;
    }
    const Grid grid = gridFor(g, s);
    const int tiles = grid.tilesX * grid.tilesZ;
    if (tiles == 0) {
        result.error = "the scene spreads too far (more than " + std::to_string(1 << kMaxTileBits) + " tiles of " +
                       std::to_string(kTileCells) + " cells)";
        return result;
    }
    const int tileBits = bitsFor(tiles);

    // Floor triangles no steeper than the slope limit are walkable; everything else only blocks.
    const float minUp = std::cos(s.maxSlope * std::numbers::pi_v<float> / 180);
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        if (!g.floors[t]) continue;
        const float* v = g.verts.data();
        const float* a = v + 3 * g.tris[3 * t];
        const float* b = v + 3 * g.tris[3 * t + 1];
        const float* d = v + 3 * g.tris[3 * t + 2];
        const Vec3 n = cross(Vec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vec3{d[0] - a[0], d[1] - a[1], d[2] - a[2]});
        if (n.y >= minUp * n.length()) areas[t] = RC_WALKABLE_AREA;
    }

    std::vector<TileData> built(static_cast<size_t>(tiles));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tiles; i = next++)
            built[static_cast<size_t>(i)] = buildTile(g, areas, grid, i % grid.tilesX, i / grid.tilesX);
    };
    const int workers = workerCount(tiles, 8);
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();

    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    rcVcopy(params.orig, grid.origin);
    params.tileWidth = params.tileHeight = grid.tileSide;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    bool ok = mesh && dtStatusSucceed(mesh->init(&params));
    for (size_t i = 0; i < built.size(); ++i) {
        TileData& t = built[i];
        if (t.failed && result.error.empty())
            result.error = "tile " + std::to_string(i % static_cast<size_t>(grid.tilesX)) + ", " +
                           std::to_string(i / static_cast<size_t>(grid.tilesX)) + ": the " + t.failed + " step failed";
        if (!t.data) continue;
        if (ok && t.polygons <= params.maxPolys && dtStatusSucceed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++result.tiles;
            result.polygons += t.polygons;
        } else {
            dtFree(t.data);
            if (result.error.empty()) result.error = "a tile did not fit the mesh";
        }
    }
    if (!ok && result.error.empty()) result.error = "the mesh could not be set up";
    if (result.error.empty() && result.polygons == 0) result.error = "no floor is wide enough for the agents";
    if (result.error.empty()) result.mesh = std::move(mesh);
    return result;
}
