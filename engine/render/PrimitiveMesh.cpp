/*
 * Computes the vertices and triangle indices of a shape at a level of detail. primitiveMesh picks
 * the builder, and each builder fills its own MeshData, using the indices that addVertex returns
 * to form triangles. Points that share a position but need different normals are stored
 * separately, which keeps the edges of boxes and cylinders sharp. Nothing is kept between calls.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSlices[kMeshDetails] = {24, 12, 8};
constexpr int kStacks[kMeshDetails] = {12, 6, 4};  // even: a capsule splits at the equator

uint32_t addVertex(MeshData& m, float px, float py, float pz, float nx, float ny, float nz, float extend = 0) {
    m.vertices.push_back({{px, py, pz}, {nx, ny, nz}, extend});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Takes the corners in order around the quad and splits it along a-c; their order decides which
// side is the front.
void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    // For each face: normal, then two in-face axes u, v with u × v = normal.
    const float faces[6][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
    };
    // Each face has its own four corners, 24 vertices in all. They run counter-clockwise in u and
    // v, so the triangles face along the normal. The first corner of the +x face is (0.5, -0.5,
    // -0.5).
    for (auto& f : faces) {
        const float* n = f;
        const float* u = f + 3;
        const float* v = f + 6;
        uint32_t first = 0;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            float su = corners[i][0] * 0.5f, sv = corners[i][1] * 0.5f;
            uint32_t id = addVertex(m, n[0] * 0.5f + u[0] * su + v[0] * sv, n[1] * 0.5f + u[1] * su + v[1] * sv,
                                    n[2] * 0.5f + u[2] * su + v[2] * sv, n[0], n[1], n[2]);
            if (i == 0) first = id;
        }
        addQuad(m, first, first + 1, first + 2, first + 3);
    }
    return m;
}

// A latitude-longitude sphere of radius 0.5. With `capsule`, the rings split at the equator
// (it is doubled) and the halves carry extend -1 and +1.
MeshData sphere(bool capsule, int slices, int stacks) {
    MeshData m;
    // A capsule gets one more row. With 12 stacks, rows 6 and 7 both lie on ring 6, the first with
    // extend +1 and the second with -1; the quads between them have no height until the caps are
    // moved apart, then form the straight wall.
    const int rows = capsule ? stacks + 1 : stacks;
    for (int i = 0; i <= rows; ++i) {
        int ring = i;
        float extend = 0;
        if (capsule) {
            extend = i <= stacks / 2 ? 1.0f : -1.0f;
            ring = i <= stacks / 2 ? i : i - 1;
        }
        float polar = kPi * static_cast<float>(ring) / static_cast<float>(stacks);  // 0 at the top
        float y = std::cos(polar), r = std::sin(polar);
        // The last column repeats the first one's position, so 24 slices give 25 vertices a row
        // and the index loops need no wrap-around.
        for (int j = 0; j <= slices; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
            float x = r * std::cos(a), z = r * std::sin(a);
            // On a unit sphere the point is its own normal; halving it gives the position at
            // radius 0.5.
            addVertex(m, x * 0.5f, y * 0.5f, z * 0.5f, x, y, z, extend);
        }
    }
    const auto row = static_cast<uint32_t>(slices + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < slices; ++j) {
            uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            // a on the upper ring; the angle turns from +x towards +z.
            addQuad(m, a, a + 1, a + row + 1, a + row);
        }
    return m;
}

MeshData cylinder(int slices) {
    MeshData m;
    const auto row = static_cast<uint32_t>(slices + 1);
    // The wall's two rings, top first, have level normals; the caps below store the rim again with
    // vertical ones.
    for (int side = 0; side < 2; ++side) {
        float y = side == 0 ? 0.5f : -0.5f;
        for (int j = 0; j <= slices; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
            addVertex(m, std::cos(a) * 0.5f, y, std::sin(a) * 0.5f, std::cos(a), 0, std::sin(a));
        }
    }
    for (int j = 0; j < slices; ++j) {
        uint32_t a = static_cast<uint32_t>(j);
        addQuad(m, a, a + 1, a + row + 1, a + row);
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? 0.5f : -0.5f, ny = cap == 0 ? 1.0f : -1.0f;
        // Each cap is a fan around this centre vertex.
        uint32_t centre = addVertex(m, 0, y, 0, 0, ny, 0);
        uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j <= slices; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
            addVertex(m, std::cos(a) * 0.5f, y, std::sin(a) * 0.5f, 0, ny, 0);
        }
        for (int j = 0; j < slices; ++j) {
            uint32_t a = first + static_cast<uint32_t>(j);
            // The angle turns from +x towards +z, which is clockwise seen from above, so the top
            // cap takes its rim points in reverse to face up and the bottom cap takes them in
            // order to face down.
            if (cap == 0)
                m.indices.insert(m.indices.end(), {centre, a + 1, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
    return m;
}

MeshData plane() {
    MeshData m;
    // Going from -z to +z first makes the quad face +y. The other three corners are appended
    // straight after, so a + 1 to a + 3 are valid.
    uint32_t a = addVertex(m, -0.5f, 0, -0.5f, 0, 1, 0);
    addVertex(m, -0.5f, 0, 0.5f, 0, 1, 0);
    addVertex(m, 0.5f, 0, 0.5f, 0, 1, 0);
    addVertex(m, 0.5f, 0, -0.5f, 0, 1, 0);
    addQuad(m, a, a + 1, a + 2, a + 3);
    return m;
}
}  // namespace

MeshData primitiveMesh(Visual::Shape shape, int detail) {
    // The level indexes the slice and stack tables, so it is held in range: -1 becomes 0 and 5
    // becomes 2.
    const int d = std::clamp(detail, 0, kMeshDetails - 1);
    switch (shape) {
        case Visual::Shape::Box: return box();
        case Visual::Shape::Sphere: return sphere(false, kSlices[d], kStacks[d]);
        case Visual::Shape::Capsule: return sphere(true, kSlices[d], kStacks[d]);
        case Visual::Shape::Cylinder: return cylinder(kSlices[d]);
        case Visual::Shape::Plane: return plane();
        case Visual::Shape::None: break;
    }
    // Shape None ends here with an empty mesh, no vertices and no indices.
    return {};
}
