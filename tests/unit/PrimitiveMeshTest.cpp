// The unit meshes of the primitive shapes: inside the unit box, reaching its faces, and wound
// so that each triangle's face points the way its normals do (the renderer culls by winding).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PrimitiveMesh.h"

namespace {
Vec3 at(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 normal(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }
}  // namespace

TEST(PrimitiveMesh, EveryShapeFillsTheUnitBoxAndWindsOutward) {
    for (Visual::Shape s : {Visual::Shape::Box, Visual::Shape::Sphere, Visual::Shape::Capsule, Visual::Shape::Cylinder,
                            Visual::Shape::Plane}) {
        SCOPED_TRACE(static_cast<int>(s));
        MeshData m = primitiveMesh(s);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
        for (const MeshVertex& v : m.vertices) {
            Vec3 p = at(v);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            EXPECT_NEAR(normal(v).length(), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
        EXPECT_NEAR(lo.z, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.z, 0.5f, 1e-4f);
        EXPECT_NEAR(hi.y, s == Visual::Shape::Plane ? 0.0f : 0.5f, 1e-4f);
        int faces = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
            Vec3 face = cross(at(b) - at(a), at(c) - at(a));
            if (face.length() < 1e-7f) continue;  // the poles' slivers
            ++faces;
            EXPECT_GT(dot(face, normal(a) + normal(b) + normal(c)), 0.0f) << "triangle " << i / 3 << " winds inward";
        }
        EXPECT_GT(faces, 0);
    }
}

TEST(PrimitiveMesh, OnlyTheCapsuleCarriesCapsThatMoveApart) {
    MeshData capsule = primitiveMesh(Visual::Shape::Capsule);
    for (const MeshVertex& v : capsule.vertices) {
        // The top half moves up, the bottom half down: the equator ring is doubled.
        if (v.position[1] > 1e-4f) {
            EXPECT_EQ(v.extend, 1.0f);
        } else if (v.position[1] < -1e-4f) {
            EXPECT_EQ(v.extend, -1.0f);
        }
    }
    for (Visual::Shape s : {Visual::Shape::Box, Visual::Shape::Sphere, Visual::Shape::Cylinder, Visual::Shape::Plane})
        for (const MeshVertex& v : primitiveMesh(s).vertices) EXPECT_EQ(v.extend, 0.0f);
    EXPECT_TRUE(primitiveMesh(Visual::Shape::None).vertices.empty());
}
