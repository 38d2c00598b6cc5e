/*
 * Copies the outlines of a Detour mesh's ground polygons into point pairs that hold no reference
 * to the mesh.
 */
#include "engine/nav/NavMeshLines.h"

#include <DetourNavMesh.h>

std::vector<std::pair<Vec3, Vec3>> navMeshLines(const dtNavMesh& mesh) {
    std::vector<std::pair<Vec3, Vec3>> lines;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // A slot with no tile loaded has no header.
        if (!tile || !tile->header) continue;
        auto vertex = [&](unsigned short i) {
            const float* v = &tile->verts[i * 3];
            return Vec3{v[0], v[1], v[2]};
        };
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 to 0. An
            // edge shared by two polygons appears twice.
            for (int e = 0; e < poly.vertCount; ++e)
                lines.emplace_back(vertex(poly.verts[e]), vertex(poly.verts[(e + 1) % poly.vertCount]));
        }
    }
    return lines;
}
