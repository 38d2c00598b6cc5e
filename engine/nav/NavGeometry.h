#pragma once
// The static geometry of a scene as triangles for the navigation mesh: floors to walk on and
// obstacles that block. Each triangle is wound so that its normal, (b - a) x (c - a), points
// out of its shape.
#include <memory>
#include <vector>

#include "platform/core/Math.h"

class SceneObject;

struct NavGeometry {
    std::vector<float> verts;             // x, y, z of each vertex
    std::vector<int> tris;                // three vertex indices a triangle
    std::vector<unsigned char> floors;    // a triangle: 1 a floor's, 0 an obstacle's
    Vec3 min{}, max{};

    size_t triangleCount() const { return floors.size(); }
    bool hasFloor() const;
    void addBox(Vec3 centre, Quat rotation, Vec3 size, bool floor);
    // Round shapes (spheres, capsules, cylinders) as upright 12-sided prisms of their extents.
    void addPrism(Vec3 centre, Quat rotation, Vec3 size, bool floor);
    void addPlane(Vec3 centre, Quat rotation, Vec3 size);  // faces its object's up, always a floor

private:
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, bool floor);
    int addVertex(Vec3 v);
};

// What the scene's active objects give under the rules of NavMeshArea; `stepHeight` is the
// tallest box that counts as a floor by its height alone.
NavGeometry gatherNavGeometry(const std::vector<std::unique_ptr<SceneObject>>& roots, float stepHeight);
