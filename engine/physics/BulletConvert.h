#pragma once
// Between the game's value types and Bullet's, Bullet shapes for collider shapes, and the
// overlap test of trigger volumes.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What is wrong with a shape's dimensions, or empty when it can be built.
std::string shapeProblem(const ColliderShape& s);
std::unique_ptr<btConvexShape> makeBulletShape(const ColliderShape& s);
// A collider's shape where it is, as data and as Bullet's.
struct PlacedShape {
    const ColliderShape& shape;
    const btConvexShape& bullet;
    const btTransform& pose;  // of the shape's centre
};
// Whether two shapes overlap: no contact points, and GJK only when simple tests cannot tell.
bool shapesOverlap(const PlacedShape& a, const PlacedShape& b);
