#pragma once
// Between the game's value types and Bullet's, Bullet shapes for collider shapes, and the
// overlap test of trigger volumes.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "platform/Collider.h"
#include "platform/Math.h"

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What is wrong with a shape's dimensions, or empty when it can be built.
std::string shapeProblem(const ColliderShape& s);
std::unique_ptr<btConvexShape> makeBulletShape(const ColliderShape& s);
// Whether two shapes overlap (touching is not overlapping): GJK alone, no contact points.
bool shapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);
