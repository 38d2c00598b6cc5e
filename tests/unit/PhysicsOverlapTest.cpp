// The overlap test of trigger volumes: its quick answers (a centre inside, bounding spheres
// clear, the exact distance of a box and a sphere or a capsule along one of its axes) must
// agree with Bullet's GJK distance for every pair of shapes, turned any way.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/BulletConvert.h"
#include "platform/run/RandomSource.h"

namespace {
// GJK alone: the distance of the shapes with their margins, negative when they overlap.
float gjkGap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, {1, 0, 0}, r)) return r.distance - a.getMargin() - b.getMargin();
    btGjkEpaSolver2::Penetration(&a, ta, &b, tb, {1, 0, 0}, r);
    return r.distance;  // negative depth
}

// Turned any way, or (`upright`) about the vertical alone, as characters and most volumes are.
btTransform randomPose(RandomSource& rng, bool upright) {
    // One draw a statement: the order in which arguments are worked out is the compiler's.
    float turn[3] = {0, 0, 0}, at[3];
    if (upright)
        turn[1] = rng.range(-3.1416f, 3.1416f);
    else
        for (float& t : turn) t = rng.range(-3.1416f, 3.1416f);
    for (float& a : at) a = rng.range(-1.5f, 1.5f);
    btQuaternion q;
    q.setEulerZYX(turn[0], turn[1], turn[2]);
    return btTransform(q, btVector3(at[0], at[1], at[2]));
}
}  // namespace

TEST(PhysicsOverlap, QuickAnswersAgreeWithGjkForEveryPairOfShapes) {
    const ColliderShape shapes[] = {
        {ColliderShape::Kind::Box, {1, 2, 0.5f}, 0, 0},
        {ColliderShape::Kind::Sphere, {}, 0.7f, 0},
        {ColliderShape::Kind::Capsule, {}, 0.3f, 1.8f},
        {ColliderShape::Kind::Capsule, {}, 0.5f, 0.6f},  // shorter than wide: a sphere
    };
    RandomSource rng{7};
    int overlapping = 0, apart = 0;
    for (const auto& sa : shapes)
        for (const auto& sb : shapes) {
            auto a = makeBulletShape(sa), b = makeBulletShape(sb);
            for (int i = 0; i < 800; ++i) {
                const bool upright = i % 2 == 1;
                btTransform ta = randomPose(rng, upright), tb = randomPose(rng, upright);
                float gap = gjkGap(*a, ta, *b, tb);
                if (std::abs(gap) < 0.05f) continue;  // too close to call either way
                bool overlap = shapesOverlap({sa, *a, ta}, {sb, *b, tb});
                ASSERT_EQ(overlap, gap < 0) << "shapes " << static_cast<int>(sa.kind) << " and " << static_cast<int>(sb.kind)
                                            << ", gap " << gap;
                ++(overlap ? overlapping : apart);
            }
        }
    // Both answers were given many times.
    EXPECT_GT(overlapping, 500);
    EXPECT_GT(apart, 500);
}
