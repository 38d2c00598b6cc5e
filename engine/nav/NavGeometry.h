#pragma once
// The static geometry of a scene for the navigation mesh: floors to walk on and obstacles that
// block. Whatever stands upright is a solid, filled from its bottom to its top over its
// footprint (so the inside of a wall or a house is never floor); a floor's solid is walkable on
// top. Tilted floors and planes are triangles, each wound so that its normal,
// (b - a) x (c - a), points out of its shape.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

class SceneObject;

struct NavSolid {
    std::vector<Vec2> footprint;  // a convex polygon in (x, z), counter-clockwise seen from above
    float bottom = 0, top = 0;
    bool floor = false;
};

struct NavGeometry {
    std::vector<NavSolid> solids;
    std::vector<float> verts;           // x, y, z of each triangle vertex
    std::vector<int> tris;              // three vertex indices a triangle
    std::vector<unsigned char> floors;  // a triangle: 1 a floor's, 0 an obstacle's
    Vec3 min{}, max{};

    size_t triangleCount() const { return floors.size(); }
    bool hasFloor() const;
    void addBox(Vec3 centre, Quat rotation, Vec3 size, bool floor);
    // Round shapes (spheres, capsules, cylinders) as 12-sided prisms of their extents.
    void addPrism(Vec3 centre, Quat rotation, Vec3 size, bool floor);
    void addPlane(Vec3 centre, Quat rotation, Vec3 size);  // faces its object's up, always a floor

private:
    // A shape by its corners, a point inside it (below it, for a plane), and its faces as
    // triangles of corners for when it is a tilted floor.
    void addShape(const std::vector<Vec3>& corners, Vec3 inside, Quat rotation, bool floor,
                  const std::vector<std::array<int, 3>>& faces);
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, bool floor);
    void include(Vec3 v);
    bool any_ = false;
};

// A shape of these extents is a floor by its size alone: no taller than `stepHeight`, or ten
// times wider than tall (a mat, a rug, a slab).
bool isNavFloor(Vec3 size, float stepHeight);

// What the scene's active objects give under the rules of NavMeshArea; a shape no taller than
// `stepHeight` counts as a floor by its height alone.
NavGeometry gatherNavGeometry(const std::vector<std::unique_ptr<SceneObject>>& roots, float stepHeight);
