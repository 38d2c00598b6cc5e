#pragma once
// Unit meshes of the scene's primitive shapes, built once on the CPU. Each fits the box
// -0.5…0.5 on every axis and is scaled by the shape's size when drawn:
//   box      size = full extents
//   sphere   size = diameters (an ellipsoid when they differ)
//   cylinder size = diameter x, height y, diameter z, upright along y
//   capsule  size = diameter x, total height y, diameter z; the caps stay round because the
//            renderer scales y by the diameter and moves the cap vertices (`extend` -1 / +1)
//            apart by the rest of the height
//   plane    size = extents x and z, a quad at y = 0 facing +y
// Triangles wind counter-clockwise seen from outside. Round shapes come in levels of detail,
// 0 the finest: 24, 12 and 8 segments around (spheres and capsules 12, 6 and 4 rings from pole
// to pole); a box and a plane look the same at every level.
#include <cstdint>
#include <vector>

#include "platform/core/SceneObject.h"

struct MeshVertex {
    float position[3];
    float normal[3];
    float extend;  // capsule caps: -1 bottom, +1 top, 0 elsewhere
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

constexpr int kMeshDetails = 3;

MeshData primitiveMesh(Visual::Shape shape, int detail = 0);
